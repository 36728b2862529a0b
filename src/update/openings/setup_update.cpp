#include "update/openings/setup_update.h"

// Pending: the board setup page is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::OpenSetupPage&) { return Task::none(); }
Task handle(App&, msg::SetupPage&) { return Task::none(); }

}  // namespace corvane
