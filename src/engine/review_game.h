#pragma once
// The whole-game review: an engine process of its own searches every
// position of the game in turn, and the evaluations become move classes,
// counts and accuracies.

#include <atomic>
#include <chrono>

#include "engine/review_request.h"
#include "engine/review_result.h"

namespace corvane {

struct ReviewTimings {
    // How often a wait for the engine looks at the stop flag. The review has
    // no time-out of its own: a deep search may take long, and the program's
    // end (or the engine's) is what ends a wait.
    std::chrono::milliseconds poll{100};
    std::chrono::milliseconds write_limit{2000};  // an engine that stops reading its input
};

// Runs the review on the calling thread. `stop` ends it early (the engine is
// killed) with a failure; so does an engine that cannot be started. An
// engine whose output ends early leaves the remaining positions at 0.
[[nodiscard]] ReviewResult review_game(const ReviewRequest& request, const std::atomic<bool>& stop,
                                       const ReviewTimings& timings = {});

}  // namespace corvane
