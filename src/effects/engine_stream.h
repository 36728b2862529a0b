#pragma once
// The long-lived job that owns the UCI engine process while analysis is on.

#include "core/task.h"
#include "engine/engine_types.h"

namespace corvane {

// Runs the engine for `launch` and reports through `sender` until the
// engine is told to stop or the sender is closed (the stream was dropped).
void run_engine_stream(const EngineLaunch& launch, const MessageSender& sender);

}  // namespace corvane
