#include "shell/settings_update.h"

// Pending: the settings page is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::Settings&) { return Task::none(); }
Task handle(App&, msg::ConfigReloaded&) { return Task::none(); }
Task handle(App&, msg::EngineFilePicked&) { return Task::none(); }
Task handle(App&, msg::PgnDatabasePicked&) { return Task::none(); }

}  // namespace corvane
