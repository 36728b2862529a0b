#pragma once
// A 64-bit key of a position for finding it again within this process (game statistics).

#include <cstdint>

#include "chess/position.h"

namespace corvane::chess {

// Depends on piece placement, side to move, castling rights and the en-passant square, not on
// the move counters. The en-passant square counts only when a legal en-passant capture exists,
// so a position reached by different move orders gets one key. Not stable across versions.
[[nodiscard]] std::uint64_t position_key(const Position& pos);

}  // namespace corvane::chess
