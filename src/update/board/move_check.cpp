#include "update/board/move_check.h"

#include <algorithm>

#include "board/notation.h"
#include "chess/movegen.h"
#include "chess/uci_move.h"
#include "update/board/after_position_change.h"
#include "update/board/book_moves.h"
#include "update/board/game_navigation.h"
#include "update/board/puzzle_move_check.h"
#include "update/board/sound_cues.h"
#include "update/board/status_line.h"

namespace corvane {
namespace {

using chess::PieceKind;

// Dropping the king on its own rook means castling (every mode but Puzzle,
// whose stored lines move the king two squares).
Square castling_target(const chess::Position& position, Square from, Square to) {
    const auto king = position.piece_at(from);
    const auto rook = position.piece_at(to);
    if (!king || !rook || king->kind != PieceKind::King || rook->kind != PieceKind::Rook || king->color != rook->color)
        return to;
    constexpr Square e1 = 4, a1 = 0, c1 = 2, g1 = 6, h1 = 7, e8 = 60, a8 = 56, c8 = 58, g8 = 62, h8 = 63;
    if (from == e1 && to == h1) return g1;
    if (from == e1 && to == a1) return c1;
    if (from == e8 && to == h8) return g8;
    if (from == e8 && to == a8) return c8;
    return to;
}

struct BoardMove {
    chess::Move move;
    std::string uci;  // with the promotion letter the chosen piece gives
    bool legal = false;
};

BoardMove read_board_move(const App& app, Square from, Square to) {
    BoardMove read;
    read.uci = uci_move_text(app.game.board, promotion_for(app.game.board, from, to, app.search_tab.promotion_piece),
                             from, to);
    const auto decoded = chess::decode_uci(read.uci);
    read.move = {from, to, decoded ? decoded->promotion : chess::PieceKind::None};
    read.legal = chess::is_legal(app.game.board, read.move);
    return read;
}

// The user's turn in games against the computer: any side with both sides
// chosen, else only the user's colour.
bool users_turn(const App& app) {
    return app.player_side == PlayerSide::BothSides || app.game.board.side_to_move() == app.engine_game_color;
}

// Plays a legal move onto the game and returns its English SAN.
std::string play_on_game(App& app, const BoardMove& read) {
    const std::string english =
        move_san(app.game.board, read.uci, app.locale.translations, Language::English).value_or(read.uci);
    app.marks.last_move = MoveSquares{read.move.from, read.move.to};
    // The evaluation entry keeps the lists in step; the engine refines it later.
    push_move(app, read.move, read.uci, app.engine.analysis.evaluation);
    return english;
}

// A free move on the game (Analysis, and VsEngine on the user's turn). The
// next move of the line steps forward; any other move starts a side line,
// keeping the replaced continuation as text.
Task free_move(App& app, Square from, Square to) {
    const BoardMove read = read_board_move(app, from, castling_target(app.game.board, from, to));
    if (!read.legal) return Task::none();
    if (!app.game.redo_history.empty()) {
        if (chess::play(app.game.board, read.move) == app.game.redo_history.back()) {
            app.marks.selection = {};
            return Task::deferred(msg::StepForward{});
        }
        app.game.keep_replaced_continuation();
    }
    const std::string english = play_on_game(app, read);
    app.game.clear_redo();
    return after_position_change(app, move_sound(app, english));
}

Task explorer_move(App& app, Square from, Square to) {
    to = castling_target(app.game.board, from, to);
    const bool candidate =
        std::find(app.reference.reference_next_squares.begin(), app.reference.reference_next_squares.end(),
                  std::pair<Square, Square>{from, to}) != app.reference.reference_next_squares.end();
    app.marks.selection = {};
    if (!candidate) {
        set_status(app, "Move not in PGN database!");
        return sound_if_on(app, SoundKind::TwoPieces);
    }
    const BoardMove read = read_board_move(app, from, to);
    if (!read.legal) return Task::none();
    (void)play_on_game(app, read);
    app.game.clear_redo();
    set_status(app, "Correct!");
    return after_position_change(app, sound_if_on(app, SoundKind::OnePiece));
}

Task book_move(App& app, Square from, Square to) {
    const BoardMove read = read_board_move(app, from, castling_target(app.game.board, from, to));
    const bool in_book = std::any_of(app.books.book_candidates.begin(), app.books.book_candidates.end(),
                                     [&](const BookCandidate& c) { return c.uci == read.uci; });
    if (!in_book) {
        set_status(app, "Not in Book!");
        app.marks.selection = {};
        app.marks.arrows_state.reset();
        return sound_if_on(app, SoundKind::TwoPieces);
    }
    std::string english;
    if (read.legal) {
        english = play_on_game(app, read);
        app.game.clear_redo();
    }
    set_status(app, "Correct Book Move!");
    refresh_book_moves(app);
    Task reply = app.books.book_candidates.empty() ? Task::none() : pick_random_book_move(app);
    // The sound of the user's move, judged on the board as it now stands
    // (after the trainer's reply, when one was played), then the reply's.
    Task heard = read.legal ? move_sound(app, english) : Task::none();
    heard.then(std::move(reply));
    return after_position_change(app, std::move(heard));
}

}  // namespace

Task check_user_move(App& app, Square from, Square to) {
    if (!chess::is_valid_square(from) || !chess::is_valid_square(to)) return Task::none();
    app.marks.user_arrows.clear();
    app.marks.arrows_state.reset();
    app.marks.hint_squares.move.reset();
    app.engine.analysis.engine_arrows[0].reset();

    switch (app.board_mode) {
    case BoardMode::Puzzle: return check_puzzle_move(app, from, to);
    case BoardMode::Analysis: app.reference.reference_next_squares.clear(); return free_move(app, from, to);
    case BoardMode::VsEngine: return users_turn(app) ? free_move(app, from, to) : Task::none();
    case BoardMode::VsPgn: return users_turn(app) ? explorer_move(app, from, to) : Task::none();
    case BoardMode::OpeningTrainer: return book_move(app, from, to);
    }
    return Task::none();
}

}  // namespace corvane
