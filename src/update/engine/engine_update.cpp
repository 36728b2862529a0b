#include "update/engine/engine_update.h"

#include "chess/fen.h"
#include "settings/settings_tab.h"
#include "update/board/engine_control.h"

namespace corvane {

Task handle(App& app, msg::EngineRestartRequested&) {
    if (!app.engine_stopped || !engine_file_present(app.env(), app.engine_launch.engine_path)) return Task::none();
    app.engine_launch.engine_path = trimmed_engine_path(app.engine_launch.engine_path);
    // The rules library writes the en-passant field in its normal form already.
    app.engine_launch.fen = chess::to_fen(app.board);
    ++app.engine_launch.launch_counter;
    app.engine_stopped = false;
    return Task::none();
}

Task handle(App& app, msg::EngineStopped& message) {
    Task task = stop_engine(app);
    if (!message.exiting && !app.exit_requested) return task;
    // The engine is gone: save the window state, then close.
    return Task::of(effect::WriteSettings{window_state_change(app.settings_tab), true});
}

Task handle(App& app, msg::EngineReady& message) {
    app.engine_sender = std::move(message.sender);
    // The window was asked to close while the engine was starting.
    if (app.exit_requested) return Task::of(effect::SendToEngine{*app.engine_sender, engine_exit_command});
    return Task::none();
}

// Pending: the analysis lines, the evaluation and the engine's own moves come
// with the engine play feature.
Task handle(App&, msg::EngineOutput&) { return Task::none(); }
Task handle(App&, msg::NewEngineGame&) { return Task::none(); }
Task handle(App&, msg::SetEngineGameColor&) { return Task::none(); }
Task handle(App&, msg::SetPlayerSide&) { return Task::none(); }

}  // namespace corvane
