#pragma once
// The game on the board as parallel lists: positions (`history`), the moves
// as displayed and in English SAN, and the evaluations, each with a redo
// stack whose top is the next entry forward. Entries move between a list and
// its stack only through the operations below, which keep the lists in step.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chess/position.h"

namespace corvane {

using Position = chess::Position;

// The main line kept while a side line or a reviewed game is explored.
struct SavedGame {
    std::vector<Position> positions;
    std::vector<std::string> display_moves;
    std::vector<std::string> san_moves;
    std::vector<float> eval_history;
    std::map<std::size_t, std::string> move_labels;
};

struct GameOnBoard {
    Position board;  // the shown position: the last of `history`
    std::vector<Position> history;
    std::vector<Position> redo_history;
    std::vector<std::string> display_moves;
    std::vector<std::string> display_moves_redo;
    std::vector<std::string> san_moves;
    std::vector<std::string> san_moves_redo;
    std::vector<float> eval_history;
    std::vector<float> eval_history_redo;
    std::map<std::size_t, std::string> move_labels;
    std::map<std::size_t, std::string> saved_lines;  // replaced continuations, by ply
    std::optional<SavedGame> saved_main_game;
    std::string white_name = "White Player";
    std::string black_name = "Black Player";
    std::string game_result_text = "*";

    // One move back: the last position and its entries go onto the redo
    // stacks and `board` shows the new last position. False (nothing
    // changes) when only the start position is left.
    bool take_back_one();

    // One move forward from the redo stacks; false when they are empty.
    bool step_forward_one();

    // Appends one ply to the four lists: the position reached, its two move
    // texts and its evaluation. Neither `board` nor the redo stacks change.
    // Every move of every mode goes onto the lists through here.
    void push_ply(const Position& after, std::string display_move, std::string san_move, float evaluation);

    // As `push_ply`, and shows the position on the board.
    void push_position(const Position& after, std::string display_move, std::string san_move, float evaluation);

    // Empties the four lists down to `start` (evaluation 0.0) and the redo
    // stacks; `board` is left as it is.
    void start_line(const Position& start);

    // Empties the four redo stacks.
    void clear_redo();

    // Replaces the game by a new one at `start`, shown on the board, and drops
    // what belonged to the old one: side lines, the saved main line, labels.
    void start_new(const Position& start);

    // The whole line: the played part, then the redo stack in line order.
    [[nodiscard]] SavedGame whole_line() const;

    // Before a side line replaces the continuation on the redo stacks: copies
    // the main line into `saved_main_game` when none is kept yet, and stores
    // the continuation's text in `saved_lines` under the current ply.
    void keep_replaced_continuation();

    // Puts the kept main line back as the played part (redo stacks empty,
    // side lines past its end dropped). `board` is the caller's to set, as
    // the moves may be replayed from the start. False when none is kept.
    bool restore_main_line();
};

// The replaced continuation as kept in `saved_lines`: "5. Nf3 Nc6 6. Bb5",
// or "5...Nc6 6. Bb5" when it starts with a Black move; `first_ply` counts
// the moves before it. Empty for an empty continuation.
[[nodiscard]] std::string continuation_text(const std::vector<std::string>& moves_in_line_order, std::size_t first_ply);

}  // namespace corvane
