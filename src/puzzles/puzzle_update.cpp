#include "puzzles/puzzle_update.h"

// Pending: the puzzle solving is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::ShowHint&) { return Task::none(); }
Task handle(App&, msg::NextPuzzle&) { return Task::none(); }
Task handle(App&, msg::PreviousPuzzle&) { return Task::none(); }
Task handle(App&, msg::RedoPuzzle&) { return Task::none(); }
Task handle(App&, msg::PuzzleIndexChanged&) { return Task::none(); }
Task handle(App&, msg::GoToPuzzle&) { return Task::none(); }

}  // namespace corvane
