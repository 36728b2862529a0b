#pragma once
// Perft: the number of move paths of a given length, for testing and benchmarking the generator.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chess/position.h"

namespace corvane::chess {

// Leaf count of the legal move tree of the given depth (1 at depth 0 or below).
[[nodiscard]] std::uint64_t perft(const Position& pos, int depth);

// Perft of each legal move at depth - 1, with the moves in UCI notation (in generation order).
[[nodiscard]] std::vector<std::pair<std::string, std::uint64_t>> perft_divide(const Position& pos, int depth);

}  // namespace corvane::chess
