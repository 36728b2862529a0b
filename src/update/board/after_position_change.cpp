#include "update/board/after_position_change.h"

#include "board/notation.h"
#include "chess/fen.h"
#include "update/board/book_moves.h"
#include "update/board/engine_control.h"
#include "update/board/opening_names.h"

namespace corvane {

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
    return task.then(explorer_follow_up(app));
}

}  // namespace corvane
