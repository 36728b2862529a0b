#pragma once
// Update handlers of the settings page.

#include "core/app.h"

namespace corvane {

Task handle(App& app, msg::Settings& message);
Task handle(App& app, msg::ConfigReloaded& message);
Task handle(App& app, msg::EngineFilePicked& message);
Task handle(App& app, msg::PgnDatabasePicked& message);

}  // namespace corvane
