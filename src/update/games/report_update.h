#pragma once
// Update handlers of the player report.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::Report& message);
Task handle(App& app, msg::OpenPlayerReport& message);
Task handle(App& app, msg::ToggleReportDetails& message);

}  // namespace corvane
