#include "update/openings/explorer_update.h"

// Pending: the masters explorer and its cache is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::RequestExplorer&) { return Task::none(); }
Task handle(App&, msg::ExplorerLoaded&) { return Task::none(); }
Task handle(App&, msg::ToggleExplorer&) { return Task::none(); }
Task handle(App&, msg::MasterGameLoaded&) { return Task::none(); }

}  // namespace corvane
