#pragma once
// What the board's handlers ask of a running engine, as effects.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// `command` for the running engine; nothing when the engine is off or has not
// handed over its queue yet.
[[nodiscard]] Task send_to_engine(const App& app, EngineCommand command);

// The position on the board for the running engine, in the normal FEN form.
[[nodiscard]] Task send_position_to_engine(const App& app);

// Switches the engine off and clears its analysis; the STOP for a running
// engine is never dropped.
[[nodiscard]] Task stop_engine(App& app);

}  // namespace corvane
