#include "update/puzzles/puzzle_db_download_update.h"

// Pending: the puzzle database download is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::StartPuzzleDbDownload&) { return Task::none(); }
Task handle(App&, msg::PuzzleDbDownloadDone&) { return Task::none(); }
Task handle(App&, msg::DownloadProgress&) { return Task::none(); }

}  // namespace corvane
