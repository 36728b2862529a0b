#pragma once
// The whole-game review: an engine process of its own searches every
// position of the game in turn, and the evaluations become move classes,
// counts and accuracies.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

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

// Told after each position searched: how many are done, of how many.
using ReviewProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs the review on the calling thread. `stop` ends it early (the engine is
// killed) with a failure; so does an engine that cannot be started, and one
// that does not answer every position (its output ends first): figures made
// up for the positions it never judged would be false.
[[nodiscard]] ReviewResult review_game(const ReviewRequest& request, const std::atomic<bool>& stop,
                                       const ReviewTimings& timings = {}, const ReviewProgress& progress = {});

}  // namespace corvane
