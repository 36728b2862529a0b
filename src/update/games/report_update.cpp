#include "update/games/report_update.h"

// Pending: the player report is built by its own issue; until then its
// messages change nothing.

namespace corvane {

Task handle(App&, msg::Report&) { return Task::none(); }
Task handle(App&, msg::OpenPlayerReport&) { return Task::none(); }
// The notation pane's review report shows or hides its details.
Task handle(App& app, msg::ToggleReportDetails&) {
    app.report_details_shown = !app.report_details_shown;
    return Task::none();
}

}  // namespace corvane
