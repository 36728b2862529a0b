#pragma once
// Moves in the notation of the UCI protocol: from-square, to-square, promotion letter ("e2e4",
// "e7e8q"); castling as the king's own step ("e1g1").

#include <string>
#include <string_view>

#include "chess/move.h"
#include "chess/position.h"
#include "chess/result.h"

namespace corvane::chess {

// Reads the text of a UCI move without a position: two squares and, as a fifth character, the
// promotion piece (n, b, r or q, lower case as the protocol writes it). Fails on any other length,
// square or letter; whether the move is legal is the caller's question.
[[nodiscard]] Result<Move> decode_uci(std::string_view text);

// Reads a UCI move and fails unless it is legal in the position. The promotion letter (n, b, r,
// q) is required on a promotion and refused elsewhere. With allow_king_takes_rook, the king
// stepping onto its own rook ("e1h1", "e8a8", as in Polyglot books) is read as that castling.
[[nodiscard]] Result<Move> parse_uci(const Position& pos, std::string_view text, bool allow_king_takes_rook = false);

// "e2e4", "e7e8q", "e1g1".
[[nodiscard]] std::string to_uci(Move m);

}  // namespace corvane::chess
