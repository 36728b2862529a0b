#pragma once
// Downloads the engine from the maker's host: a streamed GET into a part
// file with progress, then the size and SHA-256 checks, mode 0755 and the
// rename over the engine.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine_download_message.h"

namespace corvane {

// Where the engine goes, relative to the data folder, and where it comes from
// on the maker's host.
inline constexpr const char* engine_download_folder = "bin";
inline constexpr const char* engine_download_target = "bin/sf18_linux";
inline constexpr const char* engine_download_path = "/downloads/stockfish_linux";

// The SHA-256 of the engine the maker's host serves, pinned at build time
// (lowercase hex); empty when none was configured, and then no download runs.
[[nodiscard]] std::string pinned_engine_sha256();

// `host` (a base URL, trailing slashes ignored) joined with the engine's path.
[[nodiscard]] std::string engine_download_url(std::string host);

struct EngineDownloadJob {
    std::string target;  // the engine file; the body is written beside it as `<target>.part`
    std::string source;  // the URL
    std::string sha256;  // the digest the file must have
    // Texts of ours, translated by whoever starts the job.
    std::string verification_failed;  // the file's digest is not the pinned one
    std::string bad_status;           // the host answered with a non-2xx status; " (404)" is appended
    friend bool operator==(const EngineDownloadJob&, const EngineDownloadJob&) = default;
};

// The progress report after `bytes` of `total`, `elapsed_seconds` after the
// start: megabytes per second (the time floored at a millisecond) and the
// share of the total, both in float.
[[nodiscard]] engine_download::Progress download_progress(std::uint64_t bytes, std::uint64_t total,
                                                          float elapsed_seconds);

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
