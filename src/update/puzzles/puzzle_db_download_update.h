#pragma once
// Update handlers of the puzzle database download.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::StartPuzzleDbDownload& message);
Task handle(App& app, msg::PuzzleDbDownloadDone& message);
Task handle(App& app, msg::DownloadProgress& message);
Task handle(App& app, msg::PuzzleDbDownloadFailed& message);

}  // namespace corvane
