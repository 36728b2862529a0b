#pragma once
// The whole-game review: an engine process of its own searches every
// position of the game in turn, and the evaluations become move classes,
// counts and accuracies.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/review_request.h"
#include "engine/review_result.h"

namespace corvane {

struct ReviewTimings {
    // How often a wait for the engine looks at the stop flag and the clock.
    std::chrono::milliseconds poll{100};
    std::chrono::milliseconds write_limit{2000};  // an engine that stops reading its input
    // Getting ready: the silence allowed before each line, as for analysis,
    // and in all (a chatty engine that never says "readyok").
    std::chrono::milliseconds ready_line{7000};
    std::chrono::milliseconds ready_total{60000};
    // Each position's search must end with its "bestmove" within this time.
    // A deeper search takes longer, so the allowance grows with the depth:
    // at depth 14, 24 s, where Stockfish needs well under one second.
    std::chrono::milliseconds position_base{10000};
    std::chrono::milliseconds position_per_depth{1000};

    [[nodiscard]] std::chrono::milliseconds position_limit(std::uint32_t depth) const {
        return position_base + position_per_depth * depth;
    }
};

// Told after each position searched: how many are done, of how many.
using ReviewProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs the review on the calling thread. `stop` ends it early (the engine is
// killed) with a failure; so does an engine that cannot be started, one
// that does not answer every position (its output ends first), and one that
// does not get ready or does not finish a position's search in time (it is
// killed): figures made up for the positions it never judged would be false.
[[nodiscard]] ReviewResult review_game(const ReviewRequest& request, const std::atomic<bool>& stop,
                                       const ReviewTimings& timings = {}, const ReviewProgress& progress = {});

}  // namespace corvane
