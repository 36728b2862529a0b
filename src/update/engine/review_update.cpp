#include "update/engine/review_update.h"

// Pending: the game review is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::StartReview&) { return Task::none(); }
Task handle(App&, msg::ReviewFinished&) { return Task::none(); }
Task handle(App&, msg::RestoreMainGame&) { return Task::none(); }

}  // namespace corvane
