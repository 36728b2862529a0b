#pragma once
// What the board is used for; the numeric values are stable (views and the
// toolbar snapshot carry them as bytes).

#include <cstdint>

namespace corvane {

enum class BoardMode : std::uint8_t { Puzzle = 0, Analysis = 1, VsEngine = 2, VsPgn = 3, OpeningTrainer = 4 };

}  // namespace corvane
