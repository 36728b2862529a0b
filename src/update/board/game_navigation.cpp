/*
 * Moves through the game on the board and keeps the board marks and move texts in step with the
 * game's own lists. `step_forward` prefers the redo stacks and only then asks the board mode for a
 * reply. Moves played at the end of the line go through `push_move`. `push_move` builds both move
 * texts from the position before the move and then appends the new position. `start_game` and
 * `rewind_to_start` reset or unwind the game, and `read_move_text` turns typed text into a move.
 */
#include "update/board/game_navigation.h"

#include "board/notation.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"

namespace corvane {

namespace {

// A move played at the end of the line: marked and appended.
void play_forward(App& app, chess::Move move, std::string_view fallback) {
    // The highlight is set before the move is appended, using the squares of the move itself.
    app.marks.last_move = MoveSquares{move.from, move.to};
    push_move(app, move, fallback, app.engine.analysis.evaluation);
}

}  // namespace

void step_forward(App& app) {
    // Redo comes first, so a game already played is replayed rather than answered by the mode.
    if (app.game.step_forward_one()) return;
    if (app.board_mode == BoardMode::VsPgn) {
        if (app.reference.reference_top_move.empty()) return;
        if (auto move = chess::parse_san(app.game.board, app.reference.reference_top_move))
            play_forward(app, *move, app.reference.reference_top_move);
    } else if (app.board_mode == BoardMode::OpeningTrainer) {
        if (app.books.book_candidates.empty()) return;
        const std::string& uci = app.books.book_candidates.front().uci;
        const auto move = chess::decode_uci(uci);
        // A book candidate is used only when its UCI decodes and is legal on the current board;
        // otherwise nothing is played.
        if (move && chess::is_legal(app.game.board, *move)) play_forward(app, *move, uci);
    }
}

void rewind_to_start(App& app) {
    // Each successful take-back moves one ply to the redo stacks, and the loop ends when none is
    // left.
    while (app.game.take_back_one()) {}
}

void push_move(App& app, chess::Move move, std::string_view fallback, float evaluation) {
    const std::string uci = chess::to_uci(move);
    const Position& board = app.game.board;
    std::string display =
        move_san(board, uci, app.locale.translations, app.locale.language).value_or(std::string(fallback));
    std::string san = move_san(board, uci, app.locale.translations, Language::English).value_or(std::string(fallback));
    app.game.push_position(chess::play(board, move), std::move(display), std::move(san), evaluation);
}

void start_game(App& app, const Position& start) {
    app.game.start_new(start);
    app.marks.last_move = {};
    app.marks.selection = {};
}

std::optional<chess::Move> read_move_text(const Position& position, std::string_view text) {
    // SAN is tried before UCI, so text that reads as both is taken as SAN.
    if (auto move = chess::parse_san(position, text)) return *move;
    if (auto move = chess::parse_uci(position, text)) return *move;
    return std::nullopt;
}

}  // namespace corvane
