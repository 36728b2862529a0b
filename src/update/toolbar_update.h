#pragma once
// Update handlers of the floating toolbar's own state: folding, moving and
// resizing. Its controls send the application's ordinary messages.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::ToggleToolbarCollapsed& message);
Task handle(App& app, msg::ToolbarDragStarted& message);
Task handle(App& app, msg::ToolbarCursorMoved& message);
Task handle(App& app, msg::ToolbarDragEnded& message);

}  // namespace corvane
