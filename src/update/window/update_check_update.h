#pragma once
// Update handlers of the update check.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::UpdateCheckResult& message);

}  // namespace corvane
