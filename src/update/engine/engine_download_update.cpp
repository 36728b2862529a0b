#include "update/engine/engine_download_update.h"

// Pending: the engine download and repair is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::EngineDownload&) { return Task::none(); }

}  // namespace corvane
