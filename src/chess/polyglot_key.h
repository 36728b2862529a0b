#pragma once
// The position key of the Polyglot opening-book format.

#include <cstdint>

#include "chess/position.h"

namespace corvane::chess {

// The Polyglot book key of the position (pieces, castling rights, en-passant file, White to move).
[[nodiscard]] std::uint64_t polyglot_key(const Position& pos);

}  // namespace corvane::chess
