#pragma once
// Outcome of a whole-game review.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace corvane {

struct ReviewCounts {
    // Best Move, Excellent, Good Move, Inaccuracy, Mistake, Blunder.
    std::array<std::uint32_t, 6> counts{};
    friend bool operator==(const ReviewCounts&, const ReviewCounts&) = default;
};

struct ReviewSuccess {
    std::map<std::size_t, std::string> labels;
    ReviewCounts white;
    ReviewCounts black;
    float white_accuracy = 0;
    float black_accuracy = 0;
    friend bool operator==(const ReviewSuccess&, const ReviewSuccess&) = default;
};

// Why a review failed.
enum class ReviewFailure : std::uint8_t { CannotStart, NoAnswer, Stopped, TimedOut };

struct ReviewResult {
    std::optional<ReviewSuccess> success;  // absent: the review failed
    std::string error;
    ReviewFailure failure = ReviewFailure::CannotStart;
    // TimedOut and NoAnswer: the position whose search did not end in time
    // or that the engine ended in (1 for the first; 0 when the engine did not
    // get ready), of how many; for TimedOut, the time it had in whole seconds.
    std::size_t position = 0;
    std::size_t total = 0;
    std::uint32_t limit_seconds = 0;
    friend bool operator==(const ReviewResult&, const ReviewResult&) = default;
};

}  // namespace corvane
