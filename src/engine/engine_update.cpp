#include "engine/engine_update.h"

#include <filesystem>

#include "chess/fen.h"
#include "shell/settings_tab.h"

namespace corvane {

namespace {

bool is_regular_file(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Switches the engine off. The send never waits: a full queue drops "STOP",
// and the subscription drops the stream (killing the engine) anyway.
void stop_engine(App& app) {
    if (app.engine_sender) (void)app.engine_sender->try_send(engine_stop_command);
    app.engine_stopped = true;
    app.eval_text.clear();
    app.pv_lines.clear();
    app.best_move.clear();
    app.engine_arrows = {};
    app.evaluation = 0.0f;
}

Task handle(App& app, msg::EngineRestartRequested&) {
    if (!app.engine_stopped || !is_regular_file(app.engine_launch.engine_path)) return Task::none();
    // The rules library writes the en-passant field in its normal form already.
    app.engine_launch.fen = chess::to_fen(app.board);
    ++app.engine_launch.launch_counter;
    app.engine_stopped = false;
    return Task::none();
}

Task handle(App& app, msg::EngineStopped& message) {
    stop_engine(app);
    if (!message.exiting && !app.exit_requested) return Task::none();
    save_settings_from_page(app.settings_tab);
    return Task::window(effect::WindowAction{effect::WindowActionKind::Close});
}

Task handle(App& app, msg::EngineReady& message) {
    app.engine_sender = std::move(message.sender);
    if (app.exit_requested) {
        // The window was asked to close while the engine was starting.
        if (app.engine_sender->try_send(engine_exit_command) == SendResult::Closed)
            return app.update(msg::EngineStopped{true});
    }
    return Task::none();
}

// Pending: the analysis lines, the evaluation and the engine's own moves come
// with the engine play feature.
Task handle(App&, msg::EngineOutput&) { return Task::none(); }
Task handle(App&, msg::NewEngineGame&) { return Task::none(); }
Task handle(App&, msg::SetEngineGameColor&) { return Task::none(); }
Task handle(App&, msg::SetPlayerSide&) { return Task::none(); }

}  // namespace corvane
