#include "update/games/replay_update.h"

#include "update/board/book_moves.h"
#include "update/board/engine_control.h"
#include "update/board/game_navigation.h"
#include "update/board/opening_names.h"
#include "update/board/sound_cues.h"

namespace corvane {

// Steps one move forward along the line on the redo stacks.
// Pending: with nothing left to replay, the VsPgn reply from the explorer or
// library line and the opening trainer's first book move come with their
// features; until then stepping forward at the end of a line moves nothing.
Task handle(App& app, msg::StepForward&) {
    Task task;
    if (step_forward_one(app)) task = send_position_to_engine(app);
    refresh_book_moves(app);
    update_opening_name(app);
    app.marks.user_arrows.clear();
    app.analysis.clear();
    task.then(move_sound(app, app.san_moves.empty() ? std::string_view() : std::string_view(app.san_moves.back())));
    return task.then(lookup_opening_by_fen(app));
}

// Pending: the VsPgn reply comes with play against explorer lines.
Task handle(App&, msg::PgnReplyDue&) { return Task::none(); }

}  // namespace corvane
