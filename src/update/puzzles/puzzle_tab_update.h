#pragma once
// Update handlers of the current-puzzle tab and puzzle export.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::PuzzleTab& message);
Task handle(App& app, msg::ExportPdfPathChosen& message);
Task handle(App& app, msg::ExportPgnPathChosen& message);

}  // namespace corvane
