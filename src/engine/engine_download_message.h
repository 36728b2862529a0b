#pragma once
// Messages of the engine integrity screen and its download stream.

#include <cstdint>
#include <string>
#include <variant>

namespace corvane {

namespace engine_download {
struct Start {};
struct Progress {
    float percent = 0;
    float speed = 0;
    std::uint64_t bytes = 0;
    std::uint64_t total = 0;
};
struct Finished {
    std::string path;
};
struct Failed {
    std::string error;
};
struct AlreadyPresent {
    std::string path;
};
}  // namespace engine_download

using EngineDownloadMessage = std::variant<engine_download::Start, engine_download::Progress, engine_download::Finished,
                                           engine_download::Failed, engine_download::AlreadyPresent>;

}  // namespace corvane
