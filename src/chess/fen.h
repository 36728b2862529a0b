#pragma once
// FEN reading (with validation) and writing.

#include <string>
#include <string_view>

#include "chess/position.h"
#include "chess/result.h"

namespace corvane::chess {

inline constexpr std::string_view kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Reads a FEN of six fields, or four (half-move clock then 0, full-move number 1), separated by
// blanks. Fails with a reason on a malformed field, a side without exactly one king, more than 16
// pieces or 8 pawns on a side, a pawn on the first or last rank, or the side not to move in check.
// Castling letters are KQkq, or the corner rooks' files of Shredder-FEN (HAha, in any mix with
// KQkq); a file off the corner (a Chess960 start) fails. Castling rights whose king and rook are
// not on their squares are dropped, and so is an en-passant square where no double pawn push
// can just have happened.
[[nodiscard]] Result<Position> parse_fen(std::string_view text);

// The six-field FEN; the en-passant square is written after every double push.
[[nodiscard]] std::string to_fen(const Position& pos);

}  // namespace corvane::chess
