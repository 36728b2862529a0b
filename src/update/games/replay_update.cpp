#include "update/games/replay_update.h"

#include "update/board/after_position_change.h"
#include "update/board/game_navigation.h"
#include "update/board/sound_cues.h"
#include "update/games/game_replay.h"

namespace corvane {

// One move forward; the sound of the move now last plays even when no move
// was made, so the key always answers.
Task handle(App& app, msg::StepForward&) {
    step_forward(app);
    app.engine.analysis.eval_text.clear();
    app.engine.analysis.pv_lines.clear();
    return after_position_change(
        app,
        move_sound(app, app.game.san_moves.empty() ? std::string_view() : std::string_view(app.game.san_moves.back())));
}

// The computer's turn in VsPgn: it answers with the reference reply.
Task handle(App& app, msg::PgnReplyDue&) {
    if (app.board_mode != BoardMode::VsPgn || app.player_side == PlayerSide::BothSides ||
        app.game.board.side_to_move() == app.engine_game_color)
        return Task::none();
    return check_and_make_pgn_move(app);
}

}  // namespace corvane
