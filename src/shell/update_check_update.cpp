#include "shell/update_check_update.h"

// Pending: the update check is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::UpdateCheckResult&) { return Task::none(); }

}  // namespace corvane
