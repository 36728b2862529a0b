#pragma once
// Update handlers of the engine download and repair.

#include "core/app.h"

namespace corvane {

Task handle(App& app, msg::EngineDownload& message);

}  // namespace corvane
