/*
 * Defines the five messages a download stream can send, as plain values whose defaulted equality
 * compares every field; EngineDownloadMessage holds exactly one of them.
 */
#pragma once
// Messages of the engine integrity screen and its download stream.

#include <cstdint>
#include <string>
#include <variant>

namespace corvane {

namespace engine_download {
// Start carries no data; only which alternative of the variant it is matters.
struct Start {
    friend bool operator==(const Start&, const Start&) = default;
};
struct Progress {
    // bytes / total × 100 as download_progress fills it; 0 when total is 0.
    float percent = 0;
    // Megabytes of 1,048,576 bytes per second.
    float speed = 0;
    std::uint64_t bytes = 0;
    std::uint64_t total = 0;
    friend bool operator==(const Progress&, const Progress&) = default;
};
struct Finished {
    std::string path;
    friend bool operator==(const Finished&, const Finished&) = default;
};
struct Failed {
    std::string error;
    friend bool operator==(const Failed&, const Failed&) = default;
};
struct AlreadyPresent {
    std::string path;
    friend bool operator==(const AlreadyPresent&, const AlreadyPresent&) = default;
};
}  // namespace engine_download

using EngineDownloadMessage = std::variant<engine_download::Start, engine_download::Progress, engine_download::Finished,
                                           engine_download::Failed, engine_download::AlreadyPresent>;

}  // namespace corvane
