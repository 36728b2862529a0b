#pragma once
// Update handlers of the game review.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::StartReview& message);
Task handle(App& app, msg::ReviewProgress& message);
Task handle(App& app, msg::ReviewFinished& message);
Task handle(App& app, msg::RestoreMainGame& message);

}  // namespace corvane
