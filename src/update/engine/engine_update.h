#pragma once
// Update handlers of the engine events and play against the engine.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::EngineRestartRequested& message);
Task handle(App& app, msg::StopEngine& message);
Task handle(App& app, msg::EngineStopped& message);
Task handle(App& app, msg::EngineOutput& message);
// Stores the engine's report (lines, evaluation, arrows) and, in a game
// against the engine on its turn, plays its legal best move.
Task handle_engine_output(App& app, const EngineUpdate& update);
Task handle(App& app, msg::EngineReady& message);
Task handle(App& app, msg::NewEngineGame& message);
Task handle(App& app, msg::SetEngineGameColor& message);
Task handle(App& app, msg::SetPlayerSide& message);

}  // namespace corvane
