#pragma once
// Update handlers of the engine download and repair.

#include <string>

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::EngineDownload& message);

// Starts the download from `host` with the pinned digest `sha256`: the
// download work, or nothing while one runs. With no host or no valid digest
// it fails at once with a message that names the other ways to an engine.
[[nodiscard]] Task start_engine_download(App& app, const std::string& host, const std::string& sha256);

}  // namespace corvane
