#include "update/board/engine_control.h"

#include "board/notation.h"
#include "chess/fen.h"

namespace corvane {

Task send_to_engine(const App& app, EngineCommand command) {
    if (app.engine.engine_stopped || !app.engine.engine_sender) return Task::none();
    return Task::of(effect::SendToEngine{*app.engine.engine_sender, std::move(command)});
}

Task send_position_to_engine(const App& app) {
    return send_to_engine(app, normalize_fen(chess::to_fen(app.game.board)));
}

Task stop_engine(App& app) {
    Task task;
    if (app.engine.engine_sender) task = Task::of(effect::SendToEngine{*app.engine.engine_sender, engine_stop_command});
    app.engine.engine_stopped = true;
    // The queue of a stopped stream is closed: nothing sent there would arrive,
    // and the next stream hands over its own.
    app.engine.engine_sender.reset();
    app.engine.analysis.reset();
    return task;
}

}  // namespace corvane
