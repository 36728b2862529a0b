#pragma once
// Outcome of a whole-game review.

#include <array>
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
enum class ReviewFailure : std::uint8_t { CannotStart, NoAnswer, Stopped };

struct ReviewResult {
    std::optional<ReviewSuccess> success;  // absent: the review failed
    std::string error;
    ReviewFailure failure = ReviewFailure::CannotStart;
    friend bool operator==(const ReviewResult&, const ReviewResult&) = default;
};

}  // namespace corvane
