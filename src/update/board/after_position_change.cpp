#include "update/board/after_position_change.h"

#include "board/notation.h"
#include "chess/fen.h"
#include "update/board/book_moves.h"
#include "update/board/engine_control.h"
#include "update/board/opening_names.h"
#include "update/board/status_line.h"

namespace corvane {

namespace {

// A master game asked for on the old position is no longer wanted: it would
// replace what the user has done since. Its download stops and its status goes.
Task drop_master_game_download(App& app) {
    if (!app.library.master_games.open()) return Task::none();
    app.library.master_games.close();
    if (app.status.status_text == master_game_downloading_text) set_status(app, {});
    return Task::of(effect::CancelWork{std::string(work::master_game_slot)});
}

}  // namespace

Task after_position_change(App& app, Task heard) {
    refresh_book_moves(app);
    update_opening_name(app);
    // Arrows point at squares of the position they were drawn on.
    app.marks.user_arrows.clear();
    app.engine.analysis.engine_arrows = {};

    name_from_dictionary(app);

    Task task = std::move(heard);
    // Puzzle mode shows its own board; the game board waits behind it.
    const Position& shown = app.board_mode == BoardMode::Puzzle ? app.puzzle.puzzle_board : app.game.board;
    task.then(send_to_engine(app, normalize_fen(chess::to_fen(shown))));
    task.then(explorer_follow_up(app));
    return task.then(drop_master_game_download(app));
}

}  // namespace corvane
