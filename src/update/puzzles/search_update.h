#pragma once
// Update handlers of the puzzle search.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::SearchTab& message);
Task handle(App& app, msg::SearchFinished& message);

}  // namespace corvane
