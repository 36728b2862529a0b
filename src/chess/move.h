#pragma once
// A move as from-square, to-square and promotion kind. Castling is the king's own step
// (e1g1, e1c1, e8g8, e8c8); whether a move captures, castles or takes en passant follows from
// the position it is played in (see movegen.h).

#include "chess/types.h"

namespace corvane::chess {

struct Move {
    Square from = 0;
    Square to = 0;
    PieceKind promotion = PieceKind::None;  // Knight, Bishop, Rook or Queen on a promotion
    friend constexpr bool operator==(const Move&, const Move&) = default;
};

}  // namespace corvane::chess
