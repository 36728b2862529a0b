/*
 * Derives the download's figures: the lowercase pinned digest, the source URL, progress from bytes
 * and time, and a hex-digest check.
 */
#include "engine/engine_download.h"

#include <algorithm>

namespace corvane {

std::string pinned_engine_sha256() {
    std::string digest = CORVANE_ENGINE_SHA256;
    // Only ASCII A to Z are folded; every other character passes unchanged.
    std::transform(digest.begin(), digest.end(), digest.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return digest;
}

std::string engine_download_url(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + engine_download_path;
}

engine_download::Progress download_progress(std::uint64_t bytes, std::uint64_t total, float elapsed_seconds) {
    const float megabytes = float(bytes) / 1048576.0f;
    // 2 MiB after 0.5 s gives 4 MB/s; a zero elapsed time divides by 0.001 instead.
    const float speed = megabytes / std::max(elapsed_seconds, 0.001f);
    // A total of 0 reports 0 percent.
    const float percent = total == 0 ? 0.0f : float(bytes) / float(total) * 100.0f;
    return {percent, speed, bytes, total};
}

bool is_sha256_hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace corvane
