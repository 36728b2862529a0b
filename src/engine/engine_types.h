#pragma once
// The engine stream's identity, its commands and the analysis it reports.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/sender.h"

namespace corvane {

// Identity of the engine stream: a change of any field restarts the engine.
// `launch_counter` grows with every explicit restart request, so a restart
// happens even when path, limit and position are unchanged.
struct EngineLaunch {
    std::string engine_path;
    std::string engine_limit = "depth 40";
    std::string fen;
    std::uint64_t launch_counter = 0;

    friend bool operator==(const EngineLaunch&, const EngineLaunch&) = default;
};

// "STOP", "EXIT", or a FEN to search.
using EngineCommand = std::string;
using EngineSender = Sender<EngineCommand>;

inline const EngineCommand engine_stop_command = "STOP";
inline const EngineCommand engine_exit_command = "EXIT";

struct EngineUpdate {
    std::optional<std::string> eval_text;
    std::optional<std::string> best_move;
    std::vector<std::string> lines;
    friend bool operator==(const EngineUpdate&, const EngineUpdate&) = default;
};

}  // namespace corvane
