#pragma once
// Update handlers of the floating toolbar.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::FloatingToolbar& message);

}  // namespace corvane
