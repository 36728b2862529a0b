#pragma once
// The game on the board as parallel lists: positions (`history`), the moves
// as displayed and in English SAN, and the evaluations, each with a redo
// stack whose top is the next entry forward. These helpers move entries
// between a list and its stack together, so the lists stay in step.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/move.h"
#include "core/app.h"

namespace corvane {

// One move back: the last position and its list entries go onto the redo
// stacks and `board` shows the new last position. False (nothing changes)
// when only the start position is left.
bool take_back_one(App& app);

// One move forward from the redo stacks; false when they are empty.
bool step_forward_one(App& app);

// One move forward: from the redo stacks; else in VsPgn mode the reference
// reply, in OpeningTrainer mode the first book candidate, when it is legal.
// Nothing otherwise. What follows is the caller's `after_position_change`.
void step_forward(App& app);

// Takes every move back, so the whole game waits on the redo stacks.
void rewind_to_start(App& app);

// Appends one ply to the four lists: the position reached, its two move
// texts and its evaluation. Neither board nor the redo stacks change. Every
// move of every mode goes onto the lists through here.
void push_ply(App& app, const Position& after, std::string display_move, std::string san_move, float evaluation);

// Empties the four lists down to `start` (evaluation 0.0) and the redo stacks.
void start_line(App& app, const Position& start);

// As `push_ply`, and shows the position on the board.
void push_position(App& app, const Position& after, std::string display_move, std::string san_move, float evaluation);

// Plays a legal `move` on `board` and appends it (display text in the
// interface language, English SAN; `fallback` when no SAN can be made).
void push_move(App& app, chess::Move move, std::string_view fallback, float evaluation);

// Empties the four redo stacks.
void clear_redo(App& app);

// Replaces the game by a new one starting at `start` (evaluation 0.0) and
// drops what belonged to the old game: side lines, the saved main line,
// move labels, the last-move highlight and the selection.
void start_game(App& app, const Position& start);

// The replaced continuation as kept in `saved_lines`: "5. Nf3 Nc6 6. Bb5",
// or "5...Nc6 6. Bb5" when it starts with a Black move; `first_ply` counts
// the moves before it. Empty for an empty continuation.
[[nodiscard]] std::string continuation_text(const std::vector<std::string>& moves_in_line_order, std::size_t first_ply);

// Before a side line replaces the continuation on the redo stacks: copies
// the main line into `saved_main_game` when none is kept yet, and stores the
// continuation's text in `saved_lines` under the current ply.
void keep_replaced_continuation(App& app);

// The whole line (played part, then the redo stack in line order).
[[nodiscard]] SavedGame whole_line(const App& app);

// Reads `text` as a move of `position`: SAN first, then UCI.
[[nodiscard]] std::optional<chess::Move> read_move_text(const Position& position, std::string_view text);

}  // namespace corvane
