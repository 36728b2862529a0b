#pragma once
// A game's moves as a test writes them out: standard algebraic notation.

#include <string>
#include <vector>

namespace corvane::testing {

using SanMoves = std::vector<std::string>;

}  // namespace corvane::testing
