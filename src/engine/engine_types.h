#pragma once
// The engine stream's identity, its commands and the analysis it reports.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/sender.h"

namespace corvane {

// The engine stream's inputs. Path, limit and `launch_counter` (grown by every start the
// user asks for) are its identity: a change of one restarts the engine. `fen` is the
// position it starts on; a later position reaches the running engine as a command.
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

// The engine's evaluation of a position, from White's side: centipawns, or
// the moves to a mate (negative: Black mates; -0: White is mated already).
struct EngineScore {
    bool mate = false;
    float value = 0;
    friend bool operator==(const EngineScore&, const EngineScore&) = default;
};

struct EngineUpdate {
    EngineUpdate() = default;
    EngineUpdate(std::optional<EngineScore> evaluation, std::optional<std::string> best,
                 std::vector<std::string> pv_lines, std::string position = {})
        : score(evaluation), best_move(std::move(best)), lines(std::move(pv_lines)), fen(std::move(position)) {}

    std::optional<EngineScore> score;  // of the first line
    std::optional<std::string> best_move;
    std::vector<std::string> lines;
    // The position these lines are about, as sent to the engine; empty when
    // unknown. A report about a position no longer on the board is stale.
    std::string fen;
    friend bool operator==(const EngineUpdate&, const EngineUpdate&) = default;
};

// Why an engine stream ended without being asked to.
enum class EngineFailureKind : std::uint8_t {
    CannotStart,   // not found, not executable: `detail` is the system's reason
    NoHandshake,   // no "uciok"/"readyok" in time: not a UCI engine, or hung
    Exited,        // the engine ended by itself: `detail` is its exit code
    Crashed,       // the engine was ended by a signal: `detail` names it
    Unresponsive,  // the engine stopped taking commands
};

struct EngineFailure {
    EngineFailureKind kind = EngineFailureKind::CannotStart;
    std::string detail;
    friend bool operator==(const EngineFailure&, const EngineFailure&) = default;
};

}  // namespace corvane
