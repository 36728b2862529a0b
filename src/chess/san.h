#pragma once
// Standard algebraic notation (SAN) with English piece letters.

#include <string>
#include <string_view>

#include "chess/move.h"
#include "chess/position.h"
#include "chess/result.h"

namespace corvane::chess {

// Reads a SAN move; succeeds only when it names exactly one legal move. Accepted besides the
// standard form: missing or extra '+'/'#', trailing '!'/'?' marks, "0-0"/"0-0-0", a trailing
// " e.p." on an en-passant capture, promotion with or without '=' ("e8=Q", "e8Q"), a missing 'x'
// on a capture, and more disambiguation than needed ("Ng1f3").
[[nodiscard]] Result<Move> parse_san(const Position& pos, std::string_view san);

// The SAN of a legal move: N B R Q K, disambiguation by file, then rank, then square, 'x',
// "=Q", "O-O"/"O-O-O", '+' or '#'. An empty text when the move is not legal in the position.
[[nodiscard]] std::string to_san(const Position& pos, Move m);

}  // namespace corvane::chess
