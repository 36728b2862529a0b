#include "update/games/replay_update.h"

#include "update/board/book_moves.h"
#include "update/board/engine_control.h"
#include "update/board/game_navigation.h"
#include "update/board/opening_names.h"
#include "update/board/sound_cues.h"
#include "update/games/game_replay.h"

namespace corvane {

// One move forward; the sound of the move now last plays even when no move
// was made, so the key always answers.
Task handle(App& app, msg::StepForward&) {
    Task task = step_forward(app);
    refresh_book_moves(app);
    update_opening_name(app);
    app.marks.user_arrows.clear();
    app.analysis.engine_arrows = {};
    app.analysis.eval_text.clear();
    app.analysis.pv_lines.clear();
    task.then(move_sound(app, app.san_moves.empty() ? std::string_view() : std::string_view(app.san_moves.back())));
    return task.then(lookup_opening_by_fen(app));
}

// The computer's turn in VsPgn: it answers with the reference reply.
Task handle(App& app, msg::PgnReplyDue&) {
    if (app.board_mode != BoardMode::VsPgn || app.player_side == PlayerSide::BothSides ||
        app.board.side_to_move() == app.engine_game_color)
        return Task::none();
    return check_and_make_pgn_move(app);
}

}  // namespace corvane
