#include "update/games/report_update.h"

// Pending: the player report is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::Report&) { return Task::none(); }
Task handle(App&, msg::OpenPlayerReport&) { return Task::none(); }
Task handle(App&, msg::ToggleReportDetails&) { return Task::none(); }

}  // namespace corvane
