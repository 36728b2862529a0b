#pragma once
// Update handlers of the settings page.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::Settings& message);
Task handle(App& app, msg::ConfigReloaded& message);
Task handle(App& app, msg::EngineFilePicked& message);
Task handle(App& app, msg::PgnDatabasePicked& message);

// The open-file dialog for the engine executable (no file-type filter); its
// answer comes back as EngineFilePicked.
[[nodiscard]] Task pick_engine_file_task();

// The open-file dialog for the PGN database (filter "PGN Database", *.pgn);
// its answer comes back as PgnDatabasePicked.
[[nodiscard]] Task pick_pgn_database_task();

}  // namespace corvane
