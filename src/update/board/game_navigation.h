#pragma once
// Moving through the game on the board where more than its own lists is
// involved: the interface language of the move texts, the board mode's
// replies, the marks on the board. The lists themselves are kept in step by
// `GameOnBoard`'s operations.

#include <optional>
#include <string_view>

#include "chess/move.h"
#include "core/app.h"

namespace corvane {

// One move forward: from the redo stacks; else in VsPgn mode the reference
// reply, in OpeningTrainer mode the first book candidate, when it is legal.
// Nothing otherwise. What follows is the caller's `after_position_change`.
void step_forward(App& app);

// Takes every move back, so the whole game waits on the redo stacks.
void rewind_to_start(App& app);

// Plays a legal `move` on `board` and appends it (display text in the
// interface language, English SAN; `fallback` when no SAN can be made).
void push_move(App& app, chess::Move move, std::string_view fallback, float evaluation);

// Replaces the game by a new one starting at `start` (evaluation 0.0) and
// drops what belonged to the old game: side lines, the saved main line,
// move labels, the last-move highlight and the selection.
void start_game(App& app, const Position& start);

// Reads `text` as a move of `position`: SAN first, then UCI.
[[nodiscard]] std::optional<chess::Move> read_move_text(const Position& position, std::string_view text);

}  // namespace corvane
