#include "update/board/game_navigation.h"

#include <fmt/format.h>

#include "board/notation.h"
#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"

namespace corvane {

namespace {

// Moves the last entry of `list` onto `stack` when the list holds an entry
// for the position being moved (`wanted` entries or more); a list that is
// already short is left alone, which brings it back in step.
template <typename T>
void move_last(std::vector<T>& list, std::vector<T>& stack, std::size_t wanted) {
    if (list.empty() || list.size() < wanted) return;
    stack.push_back(std::move(list.back()));
    list.pop_back();
}

}  // namespace

bool take_back_one(App& app) {
    if (app.history.size() < 2) return false;
    const std::size_t positions = app.history.size();
    move_last(app.history, app.redo_history, positions);
    move_last(app.display_moves, app.display_moves_redo, positions - 1);
    move_last(app.san_moves, app.san_moves_redo, positions - 1);
    move_last(app.eval_history, app.eval_history_redo, positions);
    app.board = app.history.back();
    return true;
}

bool step_forward_one(App& app) {
    if (app.redo_history.empty()) return false;
    const std::size_t waiting = app.redo_history.size();
    move_last(app.redo_history, app.history, waiting);
    move_last(app.display_moves_redo, app.display_moves, waiting);
    move_last(app.san_moves_redo, app.san_moves, waiting);
    move_last(app.eval_history_redo, app.eval_history, waiting);
    app.board = app.history.back();
    return true;
}

namespace {

// A move played at the end of the line: marked and appended.
void play_forward(App& app, chess::Move move, std::string_view fallback) {
    app.marks.last_move = MoveSquares{move.from, move.to};
    push_move(app, move, fallback, app.analysis.evaluation);
}

}  // namespace

void step_forward(App& app) {
    if (step_forward_one(app)) return;
    if (app.board_mode == BoardMode::VsPgn) {
        if (app.reference_top_move.empty()) return;
        if (auto move = chess::parse_san(app.board, app.reference_top_move))
            play_forward(app, *move, app.reference_top_move);
    } else if (app.board_mode == BoardMode::OpeningTrainer) {
        if (app.book_candidates.empty()) return;
        const std::string& uci = app.book_candidates.front().uci;
        const auto move = chess::decode_uci(uci);
        if (move && chess::is_legal(app.board, *move)) play_forward(app, *move, uci);
    }
}

void rewind_to_start(App& app) {
    while (take_back_one(app)) {}
}

void push_ply(App& app, const Position& after, std::string display_move, std::string san_move, float evaluation) {
    app.history.push_back(after);
    app.display_moves.push_back(std::move(display_move));
    app.san_moves.push_back(std::move(san_move));
    app.eval_history.push_back(evaluation);
}

void start_line(App& app, const Position& start) {
    app.history = {start};
    app.display_moves.clear();
    app.san_moves.clear();
    app.eval_history = {0.0f};
    clear_redo(app);
}

void push_position(App& app, const Position& after, std::string display_move, std::string san_move, float evaluation) {
    push_ply(app, after, std::move(display_move), std::move(san_move), evaluation);
    app.board = after;
}

void push_move(App& app, chess::Move move, std::string_view fallback, float evaluation) {
    const std::string uci = chess::to_uci(move);
    std::string display = move_san(app.board, uci, app.translations, app.language).value_or(std::string(fallback));
    std::string san = move_san(app.board, uci, app.translations, Language::English).value_or(std::string(fallback));
    push_position(app, chess::play(app.board, move), std::move(display), std::move(san), evaluation);
}

void clear_redo(App& app) {
    app.redo_history.clear();
    app.display_moves_redo.clear();
    app.san_moves_redo.clear();
    app.eval_history_redo.clear();
}

void start_game(App& app, const Position& start) {
    app.board = start;
    start_line(app, start);
    app.saved_lines.clear();
    app.saved_main_game.reset();
    app.move_labels.clear();
    app.marks.last_move = {};
    app.marks.selection = {};
}

std::string continuation_text(const std::vector<std::string>& moves, std::size_t first_ply) {
    std::string text;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::size_t ply = first_ply + i;
        const std::size_t number = ply / 2 + 1;
        if (ply % 2 == 0)
            text += fmt::format("{}. {}", number, moves[i]);
        else if (i == 0)
            text += fmt::format("{}...{}", number, moves[i]);
        else
            text += moves[i];
        text += ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

SavedGame whole_line(const App& app) {
    SavedGame line;
    line.positions = app.history;
    line.positions.insert(line.positions.end(), app.redo_history.rbegin(), app.redo_history.rend());
    line.display_moves = app.display_moves;
    line.display_moves.insert(line.display_moves.end(), app.display_moves_redo.rbegin(), app.display_moves_redo.rend());
    line.san_moves = app.san_moves;
    line.san_moves.insert(line.san_moves.end(), app.san_moves_redo.rbegin(), app.san_moves_redo.rend());
    line.eval_history = app.eval_history;
    line.eval_history.insert(line.eval_history.end(), app.eval_history_redo.rbegin(), app.eval_history_redo.rend());
    line.move_labels = app.move_labels;
    return line;
}

void keep_replaced_continuation(App& app) {
    if (!app.saved_main_game) app.saved_main_game = whole_line(app);
    const std::vector<std::string> line(app.san_moves_redo.rbegin(), app.san_moves_redo.rend());
    std::string text = continuation_text(line, app.display_moves.size());
    if (!text.empty()) app.saved_lines[app.display_moves.size()] = std::move(text);
}

std::optional<chess::Move> read_move_text(const Position& position, std::string_view text) {
    if (auto move = chess::parse_san(position, text)) return *move;
    if (auto move = chess::parse_uci(position, text)) return *move;
    return std::nullopt;
}

}  // namespace corvane
