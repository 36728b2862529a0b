#include "games/replay_update.h"

// Pending: the explorer play and game replay is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::StepForward&) { return Task::none(); }
Task handle(App&, msg::PgnReplyDue&) { return Task::none(); }

}  // namespace corvane
