#pragma once
// Update handlers of the explorer play and game replay.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::StepForward& message);
Task handle(App& app, msg::PgnReplyDue& message);

}  // namespace corvane
