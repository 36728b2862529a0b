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

// Reads a move as PGN files spell it beyond SAN, as parse_san reads it and also: long algebraic
// and coordinates ("e2-e4", "e2e4", "Ng1-f3", "Bf1xb5", "e7-e8=Q", "e5xd6", ':' for 'x'), a
// capture sign on a move that captures nothing, a pawn capture by its files ("ed", "exd", "ed5"),
// the promotion letter in either case ("e8=q", "e8q"), a pawn reaching the last rank without one
// as a queen, lower-case piece letters ("nf3", "qd3"; a 'b' is the pawn's file when a pawn move
// fits), German and Dutch piece letters (D T L S P, 'P' a knight when one fits), castling as
// "o-o", "OO", "O-0" or the king's step onto its rook or two squares ("e1g1", "e1h1", "Kh1"), and
// a trailing "ep" or "ch" (the old sign for check). Succeeds only when exactly one legal move
// fits. Linear in the text's length.
[[nodiscard]] Result<Move> parse_pgn_move(const Position& pos, std::string_view text);

// The SAN of a legal move: N B R Q K, disambiguation by file, then rank, then square, 'x',
// "=Q", "O-O"/"O-O-O", '+' or '#'. An empty text when the move is not legal in the position.
[[nodiscard]] std::string to_san(const Position& pos, Move m);

}  // namespace corvane::chess
