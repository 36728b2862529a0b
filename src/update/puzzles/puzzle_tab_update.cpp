#include "update/puzzles/puzzle_tab_update.h"

// Pending: the current-puzzle tab and puzzle export is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::PuzzleTab&) { return Task::none(); }
Task handle(App&, msg::ExportPdfPathChosen&) { return Task::none(); }
Task handle(App&, msg::ExportPgnPathChosen&) { return Task::none(); }

}  // namespace corvane
