#pragma once
// Update handlers of the board setup page.

#include "core/app.h"

namespace corvane {

Task handle(App& app, msg::OpenSetupPage& message);
Task handle(App& app, msg::SetupPage& message);

}  // namespace corvane
