#pragma once
// The engine download's job and its figures: where the engine comes from and
// goes, the pinned digest, the progress report.

#include <cstdint>
#include <string>
#include <string_view>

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

// True when `text` is 64 hexadecimal digits (either case).
[[nodiscard]] bool is_sha256_hex(std::string_view text);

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

}  // namespace corvane
