/*
 * Handles the game review: starting or cancelling it, its progress reports, its final result, and
 * going back to the reviewed main line. StartReview issues a ticket from app.review.reviews and
 * sends every position of the whole line as FEN to a worker. ReviewProgress and ReviewFinished
 * take effect only while that ticket is still current, so messages from a cancelled or replaced
 * review change nothing. A successful finish stores the move labels, keeps the reviewed line in
 * saved_main_game and builds one GameReview from it. RestoreMainGame later brings that line back
 * and rebuilds the board by replaying its SAN moves.
 */
#include "update/engine/review_update.h"

#include <fmt/format.h>

#include <string>

#include "chess/fen.h"
#include "chess/san.h"
#include "engine/review_request.h"
#include "settings/settings_tab.h"
#include "update/board/after_position_change.h"
#include "update/board/game_navigation.h"
#include "update/board/opening_names.h"
#include "update/board/status_line.h"

namespace corvane {

namespace {

// Points the last-move highlight at the last square (a1 to h8) that changed
// with the last move and now holds a piece; the from-square stays.
void retarget_last_move(App& app) {
    // The position before the last move is history[size - 2], so at least two positions are
    // needed; without a last-move mark there is nothing to move.
    if (app.game.history.size() < 2 || !app.marks.last_move) return;
    const Position& before = app.game.history[app.game.history.size() - 2];
    // Scanning down from 63 makes the first hit the highest-numbered changed square; a square the
    // move emptied holds no piece now and is passed over.
    for (int square = 63; square >= 0; --square) {
        const auto s = static_cast<Square>(square);
        const auto now = app.game.board.piece_at(s);
        if (now && now != before.piece_at(s)) {
            app.marks.last_move->to = s;
            return;
        }
    }
}

}  // namespace

Task handle(App& app, msg::StartReview&) {
    // The button of a running review cancels it.
    if (app.review.review_in_progress) {
        app.review.review_in_progress = false;
        // Closing the ticket before the cancel work is sent means later progress or results for
        // this review fail is_current and are ignored.
        app.review.reviews.close();  // whatever it still says is dropped
        set_status(app, "Game review cancelled.");
        return Task::work(work::CancelReview{});
    }
    // Fewer than two positions across the history and redo lists means the line holds no move to
    // review.
    if (app.game.history.size() + app.game.redo_history.size() < 2) {
        set_status(app, "Not enough moves to review!");
        return Task::none();
    }
    app.review.review_in_progress = true;
    const LatestRequest::Ticket ticket = app.review.reviews.issue();
    set_status(app, "Analyzing full game... Please wait.");
    ReviewRequest request;
    request.engine_path = app.settings_tab.engine_path;
    for (const Position& position : app.game.whole_line().positions)
        request.positions.push_back(chess::to_fen(position));
    // Progress starts at zero of the number of positions sent: a game of three plies from the
    // start sends four FENs, so total is 4.
    app.review.review_done = 0;
    app.review.review_total = request.positions.size();
    return Task::work(work::ReviewGame{std::move(request), ticket});
}

Task handle(App& app, msg::ReviewProgress& message) {
    // Progress is applied only while a review runs and only for the current ticket's serial.
    if (!app.review.review_in_progress || !app.review.reviews.is_current(message.serial)) return Task::none();
    app.review.review_done = message.done;
    app.review.review_total = message.total;
    set_status(app, fmt::format("Analyzing position {} of {}...", message.done, message.total));
    return Task::none();
}

Task handle(App& app, msg::ReviewFinished& message) {
    // A finish for a replaced ticket is ignored; otherwise the ticket is closed and the review is
    // marked as no longer running, whether or not it succeeded.
    if (!app.review.reviews.is_current(message.serial)) return Task::none();
    app.review.reviews.close();
    app.review.review_in_progress = false;
    if (!message.result.success) {
        // Earlier labels and figures stay: they are still true of their game.
        switch (message.result.failure) {
        case ReviewFailure::CannotStart: set_status(app, "Game review failed to start engine."); break;
        case ReviewFailure::NoAnswer:
            // Position 0 means the failure came before any position was answered, so the message
            // names only the engine.
            if (message.result.position == 0)
                set_translated_status(app, {status_key("review_engine_ended")});
            else
                set_translated_status(app, {status_key("review_engine_stopped_answering",
                                                       {{"position", std::to_string(message.result.position)},
                                                        {"total", std::to_string(message.result.total)}})});
            break;
        case ReviewFailure::Stopped: set_status(app, "Game review cancelled."); break;
        case ReviewFailure::TimedOut:
            if (message.result.position == 0)
                set_translated_status(app, {status_key("review_engine_not_ready")});
            else
                set_translated_status(app, {status_key("review_position_timed_out",
                                                       {{"position", std::to_string(message.result.position)},
                                                        {"total", std::to_string(message.result.total)},
                                                        {"seconds", std::to_string(message.result.limit_seconds)}})});
            break;
        }
        return Task::none();
    }
    const ReviewSuccess& review = *message.result.success;
    // The new labels replace all earlier ones.
    app.game.move_labels = review.labels;
    // The reviewed game is kept so that the user can come back to it after
    // exploring side lines from the labelled moves.
    app.game.saved_main_game = app.game.whole_line();
    // One set of figures, computed once by the review, for every place that shows them.
    app.review.last_review = GameReview{app.game.saved_main_game->positions, review.white, review.black,
                                        review.white_accuracy, review.black_accuracy};
    set_status(app, fmt::format("Review Complete! White: {:.1f}% | Black: {:.1f}%", review.white_accuracy,
                                review.black_accuracy));
    // The last-move mark is retargeted and the opening name refreshed only after a successful
    // review.
    retarget_last_move(app);
    update_opening_name(app);
    return Task::none();
}

Task handle(App& app, msg::RestoreMainGame&) {
    // Nothing changes when there is no saved main line to restore.
    if (!app.game.restore_main_line()) return Task::none();

    // The board is rebuilt by replaying san_moves from the first kept position (the standard start
    // when history is empty); a SAN that does not parse is skipped and the next move is tried on
    // the same board.
    Position board = app.game.history.empty() ? Position::start() : app.game.history.front();
    for (const std::string& san : app.game.san_moves)
        if (const auto move = chess::parse_san(board, san)) board = chess::play(board, move.value());
    app.game.board = board;

    set_status(app, "Main Game Restored!");
    // The returned task is whatever after_position_change asks for the restored position.
    return after_position_change(app);
}

}  // namespace corvane
