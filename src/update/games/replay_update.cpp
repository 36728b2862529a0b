#include "update/games/replay_update.h"

#include "update/board/book_moves.h"
#include "update/board/engine_control.h"
#include "update/board/game_navigation.h"
#include "update/board/opening_names.h"
#include "update/board/sound_cues.h"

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

// Pending: the VsPgn reply comes with play against explorer lines.
Task handle(App&, msg::PgnReplyDue&) { return Task::none(); }

}  // namespace corvane
