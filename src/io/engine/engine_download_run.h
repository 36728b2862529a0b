#pragma once
// Downloads the engine from the maker's host: a streamed GET into a part
// file with progress, then the size and SHA-256 checks, mode 0755 and the
// rename over the engine.

#include <atomic>
#include <functional>

#include "engine/engine_download.h"

namespace corvane {

// Delivers one message; false when nobody listens any more.
using EngineDownloadEmit = std::function<bool(EngineDownloadMessage)>;

// Runs the download on the calling thread and reports through `emit`:
// AlreadyPresent when a HEAD request announces a length that a verified file
// at the target already has; otherwise Progress (once at the start, then per
// chunk) and finally Finished or Failed. The part file is removed before a
// Failed is sent and whenever the run stops early; `cancel` stops it
// promptly.
void run_engine_download(const EngineDownloadJob& job, const EngineDownloadEmit& emit, const std::atomic<bool>& cancel);

}  // namespace corvane
