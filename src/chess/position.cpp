/*
 * Builds positions and applies moves. A square code keeps the kind in its low three bits and the
 * colour in bit 3, with kEmpty on vacant squares; put and remove keep board_, by_kind_ and
 * by_color_ in step. make_move assumes a legal move and updates the counters, the en-passant
 * square, the rook when castling, and the castling rights through a per-square mask table.
 */
#include "chess/position.h"

#include <cassert>

namespace corvane::chess {

namespace {

// Rights that survive a move touching each square (king or rook moved, rook captured).
constexpr std::array<CastlingRights, 64> make_castling_masks() {
    // Every square keeps all four rights except the king and rook start squares, each of which
    // clears the rights that depend on it.
    std::array<CastlingRights, 64> m{};
    for (auto& v : m) v = kAllCastling;
    m[0] = kAllCastling & ~kWhiteQueenside;                      // a1
    m[7] = kAllCastling & ~kWhiteKingside;                       // h1
    m[4] = kAllCastling & ~(kWhiteKingside | kWhiteQueenside);   // e1
    m[56] = kAllCastling & ~kBlackQueenside;                     // a8
    m[63] = kAllCastling & ~kBlackKingside;                      // h8
    m[60] = kAllCastling & ~(kBlackKingside | kBlackQueenside);  // e8
    return m;
}
constexpr auto kCastlingMasks = make_castling_masks();

}  // namespace

// The bitboards start at zero through their initialisers, so only board_ needs filling.
Position::Position(EmptyTag) { board_.fill(kEmpty); }

Position::Position() : Position(EmptyTag{}) {
    constexpr PieceKind kBackRank[8] = {PieceKind::Rook, PieceKind::Knight, PieceKind::Bishop, PieceKind::Queen,
                                        PieceKind::King, PieceKind::Bishop, PieceKind::Knight, PieceKind::Rook};
    for (int f = 0; f < 8; ++f) {
        put(make_square(f, 0), Color::White, kBackRank[f]);
        put(make_square(f, 1), Color::White, PieceKind::Pawn);
        put(make_square(f, 6), Color::Black, PieceKind::Pawn);
        put(make_square(f, 7), Color::Black, kBackRank[f]);
    }
    castling_ = kAllCastling;
}

void Position::make_move(Move m) {
    const Square from = m.from;
    const Square to = m.to;
    const std::uint8_t code = board_[from];
    assert(code != kEmpty && static_cast<Color>(code >> 3) == side_);
    const auto kind = static_cast<PieceKind>(code & 7);
    const Color us = side_;

    ++halfmove_;
    // The captured piece is removed first, because remove reads the old code to clear the right
    // bitboards, and put then writes onto an empty square.
    if (board_[to] != kEmpty) {
        remove(to);
        halfmove_ = 0;
    }
    // The old square is kept, since every move clears ep_ but a pawn moving onto it is an
    // en-passant capture.
    const Square old_ep = ep_;
    ep_ = kNoSquare;

    remove(from);
    if (kind == PieceKind::Pawn) {
        halfmove_ = 0;
        if (to == old_ep) {
            // En passant: the captured pawn stands beside, on the mover's side of the target square.
            remove(us == Color::White ? static_cast<Square>(to - 8) : static_cast<Square>(to + 8));
        } else if ((from ^ to) == 16) {
            ep_ = static_cast<Square>((from + to) / 2);
        }
        put(to, us, m.promotion == PieceKind::None ? PieceKind::Pawn : m.promotion);
    } else {
        put(to, us, kind);
        if (kind == PieceKind::King && (from == to + 2 || to == from + 2)) {
            const bool kingside = to > from;
            const Square rook_from = kingside ? static_cast<Square>(from + 3) : static_cast<Square>(from - 4);
            const Square rook_to = kingside ? static_cast<Square>(from + 1) : static_cast<Square>(from - 1);
            remove(rook_from);
            put(rook_to, us, PieceKind::Rook);
        }
    }
    // Masks of both squares apply: moving the h1 rook clears White kingside through mask 7, and
    // capturing on a8 clears Black queenside through mask 56.
    castling_ &= kCastlingMasks[from] & kCastlingMasks[to];
    if (us == Color::Black) ++fullmove_;
    side_ = opposite(us);
}

}  // namespace corvane::chess
