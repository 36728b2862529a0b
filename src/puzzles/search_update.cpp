#include "puzzles/search_update.h"

// Pending: the puzzle search is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::SearchTab&) { return Task::none(); }
Task handle(App&, msg::SearchFinished&) { return Task::none(); }

}  // namespace corvane
