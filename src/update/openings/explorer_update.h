#pragma once
// Update handlers of the masters explorer and its cache.

#include "core/app.h"

namespace corvane {

Task handle(App& app, msg::RequestExplorer& message);
Task handle(App& app, msg::ExplorerLoaded& message);
Task handle(App& app, msg::ToggleExplorer& message);
Task handle(App& app, msg::MasterGameLoaded& message);

}  // namespace corvane
