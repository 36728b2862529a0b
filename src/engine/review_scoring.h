#pragma once
// How a review turns engine evaluations into move classes, counts and an
// accuracy per side. Evaluations are in pawns from the view of the side to
// move in each position.

#include <string>
#include <string_view>
#include <vector>

#include "chess/types.h"
#include "engine/review_result.h"

namespace corvane {

// Reads the score of one line of engine output into `evaluation`: an
// "info depth" line with "score cp N" gives N / 100, with "score mate N"
// +10 for N > 0 and -10 otherwise. Any other line, or a score that does not
// read as a whole integer, leaves it unchanged.
void read_review_score(std::string_view line, float& evaluation);

// The class of a move that lost `loss` pawns for the side that made it.
[[nodiscard]] std::string classify_move_loss(float loss);

// Percent from the six counters; 100 when there are none.
[[nodiscard]] float review_accuracy(const ReviewCounts& counts);

// Labels, counts and accuracies of the moves between consecutive positions.
// Each move counts for the side that made it: `first_mover` makes the first,
// and the sides take turns.
[[nodiscard]] ReviewSuccess tally_review(const std::vector<float>& evaluations,
                                         chess::Color first_mover = chess::Color::White);

}  // namespace corvane
