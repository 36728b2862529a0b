/*
 * Keeps the opening trainer's candidate list in step with the board and plays the computer's book
 * replies. update_trainer_book_moves looks the board's Polyglot key up in entries read earlier and
 * returns a printed report. refresh_book_moves_reported does this only in OpeningTrainer mode, and
 * refresh_book_moves drops the report. pick_random_book_move plays a random legal candidate when
 * the side to move is not engine_game_color, then refreshes the list for the new position.
 */
#include "update/board/book_moves.h"

#include "board/notation.h"
#include "chess/movegen.h"
#include "chess/polyglot_key.h"
#include "chess/uci_move.h"
#include "update/board/game_navigation.h"
#include "update/board/sound_cues.h"

namespace corvane {
namespace {

// Delay in milliseconds of the reply's sound, passed to Task::sound at the end of
// pick_random_book_move.
constexpr int kBookReplySoundDelayMs = 250;

// A candidate read as a legal move of `board`.
std::optional<chess::Move> legal_candidate(const Position& board, const std::string& uci) {
    // Decoded apart from any board, then checked for legality on `board`; if either step fails,
    // nothing is returned.
    const auto move = chess::decode_uci(uci);
    if (!move || !chess::is_legal(board, *move)) return std::nullopt;
    return *move;
}

}  // namespace

Task update_trainer_book_moves(App& app) {
    if (!app.books.book_path) return Task::print("No BIN Book, loading Encrypted DB...");
    // A book file gone from disk is forgotten: path, entries and candidates are cleared, so later
    // calls take the no-book branch above.
    if (!app.env().is_regular_file(*app.books.book_path)) {
        app.books.book_path.reset();
        app.books.book_entries = {};
        app.books.book_candidates.clear();
        return Task::print("Book file not found, resetting path.");
    }
    // The entries were read when the book was chosen (or at start).
    app.books.book_candidates = app.books.book_entries.candidates(chess::polyglot_key(app.game.board));
    return Task::print("Polyglot moves found: " + std::to_string(app.books.book_candidates.size()));
}

Task refresh_book_moves_reported(App& app) {
    if (app.board_mode != BoardMode::OpeningTrainer) return Task::none();
    return update_trainer_book_moves(app);
}

// For callers that need only the candidates; the printed report is dropped.
void refresh_book_moves(App& app) { (void)refresh_book_moves_reported(app); }

Task pick_random_book_move(App& app) {
    if (app.board_mode != BoardMode::OpeningTrainer || app.player_side == PlayerSide::BothSides ||
        app.game.board.side_to_move() == app.engine_game_color)
        return Task::none();
    (void)update_trainer_book_moves(app);
    if (app.books.book_candidates.empty()) return Task::none();
    const std::size_t pick = app.env().random_index(app.books.book_candidates.size());
    // A pick outside the list plays nothing.
    if (pick >= app.books.book_candidates.size()) return Task::none();
    const std::string uci = app.books.book_candidates[pick].uci;
    const auto move = legal_candidate(app.game.board, uci);
    if (!move) return Task::none();
    app.marks.last_move = MoveSquares{move->from, move->to};
    push_move(app, *move, uci, app.engine.analysis.evaluation);
    (void)update_trainer_book_moves(app);
    // Heard after the user's move, as the puzzle's reply is.
    if (!sound_on(app) || app.game.san_moves.empty()) return Task::none();
    return Task::sound(move_sound_kind(app.game.board, app.game.san_moves.back()), kBookReplySoundDelayMs);
}

}  // namespace corvane
