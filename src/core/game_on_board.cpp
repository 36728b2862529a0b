/*
 * Moves entries between the game's four parallel lists and their redo stacks, and starts new
 * lines. It also keeps the main line while a side line replaces its continuation, then brings it
 * back. history and eval_history hold one entry more than the two move lists, for the start
 * position and its 0.0 evaluation, and every operation here keeps that difference.
 */
#include "core/game_on_board.h"

#include <algorithm>
#include <utility>

#include "board/move_numbers.h"
#include "core/game_numbers.h"

namespace corvane {

namespace {

// Moves the last entry of `list` onto `stack` when the list holds an entry
// for the position being moved (`wanted` entries or more); a list that is
// already short is left alone, which brings it back in step.
template <typename T>
void move_last(std::vector<T>& list, std::vector<T>& stack, std::size_t wanted) {
    // Example: taking back from three positions asks the move lists for two entries, so a move
    // list holding only one is left alone.
    if (list.empty() || list.size() < wanted) return;
    stack.push_back(std::move(list.back()));
    list.pop_back();
}

// `list` followed by `stack` read from its top.
template <typename T>
std::vector<T> joined(const std::vector<T>& list, const std::vector<T>& stack) {
    std::vector<T> line = list;
    line.insert(line.end(), stack.rbegin(), stack.rend());
    return line;
}

}  // namespace

bool GameOnBoard::take_back_one() {
    if (history.size() < 2) return false;
    const std::size_t positions = history.size();
    // With n positions, history and eval_history hold n entries and the move lists n - 1, so each
    // list is asked for its own count.
    move_last(history, redo_history, positions);
    move_last(display_moves, display_moves_redo, positions - 1);
    move_last(san_moves, san_moves_redo, positions - 1);
    move_last(eval_history, eval_history_redo, positions);
    board = history.back();
    return true;
}

bool GameOnBoard::step_forward_one() {
    if (redo_history.empty()) return false;
    const std::size_t waiting = redo_history.size();
    // Each taken-back ply added one entry to every stack, so the position stack's size is the
    // count each other stack should hold.
    move_last(redo_history, history, waiting);
    move_last(display_moves_redo, display_moves, waiting);
    move_last(san_moves_redo, san_moves, waiting);
    move_last(eval_history_redo, eval_history, waiting);
    board = history.back();
    return true;
}

void GameOnBoard::push_ply(const Position& after, std::string display_move, std::string san_move, float evaluation) {
    history.push_back(after);
    display_moves.push_back(std::move(display_move));
    san_moves.push_back(std::move(san_move));
    eval_history.push_back(evaluation);
}

void GameOnBoard::push_position(const Position& after, std::string display_move, std::string san_move,
                                float evaluation) {
    push_ply(after, std::move(display_move), std::move(san_move), evaluation);
    board = after;
}

void GameOnBoard::start_line(const Position& start) {
    history = {start};
    display_moves.clear();
    san_moves.clear();
    // A start evaluation of 0.0 keeps eval_history as long as history.
    eval_history = {0.0f};
    clear_redo();
}

void GameOnBoard::clear_redo() {
    redo_history.clear();
    display_moves_redo.clear();
    san_moves_redo.clear();
    eval_history_redo.clear();
}

void GameOnBoard::start_new(const Position& start) {
    board = start;
    start_line(start);
    saved_lines.clear();
    saved_main_game.reset();
    move_labels.clear();
}

SavedGame GameOnBoard::whole_line() const {
    return SavedGame{joined(history, redo_history), joined(display_moves, display_moves_redo),
                     joined(san_moves, san_moves_redo), joined(eval_history, eval_history_redo), move_labels};
}

void GameOnBoard::keep_replaced_continuation() {
    // Only the first side line copies the main line; a later one leaves that copy alone.
    if (!saved_main_game) saved_main_game = whole_line();
    // The redo stack is read top first, which gives line order; the key is the number of plies
    // played, and an empty stack stores nothing.
    const std::vector<std::string> line(san_moves_redo.rbegin(), san_moves_redo.rend());
    std::string text = numbered_line(line, display_moves.size(), game_move_numbers(*this));
    if (!text.empty()) saved_lines[display_moves.size()] = std::move(text);
}

bool GameOnBoard::restore_main_line() {
    if (!saved_main_game) return false;
    SavedGame saved = std::move(*saved_main_game);
    saved_main_game.reset();
    history = std::move(saved.positions);
    display_moves = std::move(saved.display_moves);
    san_moves = std::move(saved.san_moves);
    eval_history = std::move(saved.eval_history);
    move_labels = std::move(saved.move_labels);
    clear_redo();
    // Restoring ten moves drops a side line kept at ply 10 and keeps one at ply 9.
    std::erase_if(saved_lines, [&](const auto& entry) { return entry.first >= san_moves.size(); });
    return true;
}

std::string continuation_text(const std::vector<std::string>& moves, std::size_t first_ply) {
    return numbered_line(moves, first_ply, MoveNumbers{});
}

}  // namespace corvane
