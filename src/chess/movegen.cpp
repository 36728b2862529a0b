/*
 * Generates legal moves directly, without playing candidate moves. A per-side template pass finds
 * checkers, squares the king must avoid and pinned pieces, then emits only moves that keep the
 * king safe. Output goes through a sink: ListSink stores Move values and CountSink adds up how
 * many the same calls would store, so legal_moves and count_legal_moves agree by construction. The
 * remaining functions answer single-move questions about legality, check and move kind against an
 * unchanged Position, using attackers_to with an occupancy adjusted as if the move were made.
 */
#include "chess/movegen.h"

namespace corvane::chess {

namespace {

constexpr Square sq(int s) { return static_cast<Square>(s); }

// Receives generated moves as target sets; one writes a list, the other only counts.
struct ListSink {
    // A reference, so the MoveList must outlive the sink.
    MoveList& list;
    void add(Square from, Bitboard targets) {
        while (targets) list.push_back(Move{from, pop_lowest(targets)});
    }
    // Pawn moves landing on `targets`, each from its square minus `delta`.
    void add_shifted(Bitboard targets, int delta) {
        while (targets) {
            const Square to = pop_lowest(targets);
            // delta is the step the pawn made: a White single push to 28 with delta 8 comes from
            // 20.
            list.push_back(Move{sq(to - delta), to});
        }
    }
    // Each promotion square yields four moves, queen first.
    void add_promotions(Square from, Square to) {
        list.push_back(Move{from, to, PieceKind::Queen});
        list.push_back(Move{from, to, PieceKind::Rook});
        list.push_back(Move{from, to, PieceKind::Bishop});
        list.push_back(Move{from, to, PieceKind::Knight});
    }
    void add_shifted_promotions(Bitboard targets, int delta) {
        while (targets) {
            const Square to = pop_lowest(targets);
            add_promotions(sq(to - delta), to);
        }
    }
    void add_move(Move m) { list.push_back(m); }
};

struct CountSink {
    std::size_t count = 0;
    // Counts exactly what the ListSink method of the same name would push, one per target bit.
    void add(Square, Bitboard targets) { count += static_cast<std::size_t>(popcount(targets)); }
    void add_shifted(Bitboard targets, int) { count += static_cast<std::size_t>(popcount(targets)); }
    void add_promotions(Square, Square) { count += 4; }
    void add_shifted_promotions(Bitboard targets, int) { count += 4 * static_cast<std::size_t>(popcount(targets)); }
    void add_move(Move) { ++count; }
};

template <Color Us>
constexpr Bitboard shift_up(Bitboard b) {
    return Us == Color::White ? north(b) : south(b);
}

template <Color Us, class Sink>
void generate(const Position& pos, Sink& sink) {
    constexpr Color Them = opposite(Us);
    // kThirdRank holds pawns that a single push brought off the start rank, so only they may
    // continue to a double push.
    constexpr int kUp = Us == Color::White ? 8 : -8;
    constexpr Bitboard kThirdRank = Us == Color::White ? rank_bb(2) : rank_bb(5);
    constexpr Bitboard kLastRank = Us == Color::White ? kRank8 : kRank1;

    const Square ksq = pos.king_square(Us);
    const Bitboard us = pos.pieces(Us);
    const Bitboard them = pos.pieces(Them);
    const Bitboard occ = us | them;
    const Bitboard queens = pos.pieces(PieceKind::Queen);
    const Bitboard their_pawns = pos.pieces(Them, PieceKind::Pawn);
    const Bitboard their_knights = pos.pieces(Them, PieceKind::Knight);
    const Bitboard their_diag = (pos.pieces(PieceKind::Bishop) | queens) & them;
    const Bitboard their_orth = (pos.pieces(PieceKind::Rook) | queens) & them;

    // Attacks are read backwards from the king's square: a piece of the matching kind on any such
    // square gives check.
    const Bitboard checkers = (pawn_attacks(Us, ksq) & their_pawns) | (knight_attacks(ksq) & their_knights) |
                              (bishop_attacks(ksq, occ) & their_diag) | (rook_attacks(ksq, occ) & their_orth);

    // Squares the king may not step on: attacked with the king itself lifted off the board, so
    // that it cannot retreat along the line of a checking slider.
    const Bitboard occ_without_king = occ ^ square_bb(ksq);
    // Attacked squares count regardless of what stands on them, so a defended enemy piece is not a
    // legal king capture.
    Bitboard danger = pawn_attacks_bb<Them>(their_pawns) | king_attacks(pos.king_square(Them));
    for (Bitboard b = their_knights; b;) danger |= knight_attacks(pop_lowest(b));
    for (Bitboard b = their_diag; b;) danger |= bishop_attacks(pop_lowest(b), occ_without_king);
    for (Bitboard b = their_orth; b;) danger |= rook_attacks(pop_lowest(b), occ_without_king);

    // King moves are emitted before the double-check return, because in double check only the king
    // may move.
    sink.add(ksq, king_attacks(ksq) & ~us & ~danger);
    if (more_than_one(checkers)) return;

    // Destinations that resolve a single check: capture the checker or block its line.
    const Bitboard target = checkers ? (between(ksq, lowest_square(checkers)) | checkers) : ~us;

    // Our pieces that alone stand between the king and an enemy slider.
    Bitboard pinned = 0;
    // Slider rays from the king are computed with only enemy pieces as blockers, so they see
    // through our pieces to a possible pinner.
    Bitboard snipers = (rook_attacks(ksq, them) & their_orth) | (bishop_attacks(ksq, them) & their_diag);
    while (snipers) {
        const Bitboard blockers = between(ksq, pop_lowest(snipers)) & occ;
        // A single blocker of ours on the ray is pinned. Zero blockers means the slider is a
        // checker, and an enemy blocker pins nothing of ours.
        if (!more_than_one(blockers)) pinned |= blockers & us;
    }

    // A pinned knight can never stay on its pin line, so it has no moves.
    for (Bitboard b = pos.pieces(Us, PieceKind::Knight) & ~pinned; b;) {
        const Square from = pop_lowest(b);
        sink.add(from, knight_attacks(from) & target);
    }
    const Bitboard our_diag = (pos.pieces(PieceKind::Bishop) | queens) & us;
    const Bitboard our_orth = (pos.pieces(PieceKind::Rook) | queens) & us;
    for (Bitboard b = our_diag & ~pinned; b;) {
        const Square from = pop_lowest(b);
        sink.add(from, bishop_attacks(from, occ) & target);
    }
    // line(ksq, from) keeps a pinned slider on its pin ray, which still includes capturing the
    // pinner.
    for (Bitboard b = our_diag & pinned; b;) {
        const Square from = pop_lowest(b);
        sink.add(from, bishop_attacks(from, occ) & target & line(ksq, from));
    }
    for (Bitboard b = our_orth & ~pinned; b;) {
        const Square from = pop_lowest(b);
        sink.add(from, rook_attacks(from, occ) & target);
    }
    for (Bitboard b = our_orth & pinned; b;) {
        const Square from = pop_lowest(b);
        sink.add(from, rook_attacks(from, occ) & target & line(ksq, from));
    }

    // Pawns that are not pinned move as whole sets.
    const Bitboard pawns = pos.pieces(Us, PieceKind::Pawn);
    const Bitboard free_pawns = pawns & ~pinned;
    const Bitboard empty = ~occ;
    {
        // Double pushes are built from single before single is masked by target, so a double push
        // can block a check whose first square is not a blocking square.
        Bitboard single = shift_up<Us>(free_pawns) & empty;
        const Bitboard doubles = shift_up<Us>(single & kThirdRank) & empty & target;
        single &= target;
        sink.add_shifted(single & ~kLastRank, kUp);
        sink.add_shifted_promotions(single & kLastRank, kUp);
        sink.add_shifted(doubles, 2 * kUp);

        // Edge files are cleared before the sideways shift so a capture cannot wrap to the other
        // side of the board.
        const Bitboard west = shift_up<Us>(free_pawns & ~kFileA) >> 1;
        const Bitboard east = shift_up<Us>(free_pawns & ~kFileH) << 1;
        const Bitboard west_caps = west & them & target;
        const Bitboard east_caps = east & them & target;
        // A White west capture lands at from + 7 = from + (kUp - 1); for Black, kUp - 1 is -9,
        // again the west diagonal.
        sink.add_shifted(west_caps & ~kLastRank, kUp - 1);
        sink.add_shifted_promotions(west_caps & kLastRank, kUp - 1);
        sink.add_shifted(east_caps & ~kLastRank, kUp + 1);
        sink.add_shifted_promotions(east_caps & kLastRank, kUp + 1);
    }
    // Pinned pawns may only move along the pin line.
    for (Bitboard b = pawns & pinned; b;) {
        const Square from = pop_lowest(b);
        const Bitboard allowed = line(ksq, from) & target;
        Bitboard moves = pawn_attacks(Us, from) & them;
        const Bitboard one = shift_up<Us>(square_bb(from)) & empty;
        // A double push needs the single-step square empty and on the third rank, which one
        // already ensures.
        moves |= one | (shift_up<Us>(one & kThirdRank) & empty);
        moves &= allowed;
        while (moves) {
            const Square to = pop_lowest(moves);
            if (square_bb(to) & kLastRank)
                sink.add_promotions(from, to);
            else
                sink.add_move(Move{from, to});
        }
    }

    const Square ep = pos.en_passant_raw();
    if (ep != kNoSquare) {
        // Example: White to move with ep = d6 (43); the captured Black pawn stands on 43 - 8 = 35,
        // d5.
        const Square captured = sq(ep - kUp);
        // A pawn of Them standing on ep would attack exactly the squares from which our pawns
        // attack ep.
        for (Bitboard b = pawn_attacks(Them, ep) & pawns; b;) {
            const Square from = pop_lowest(b);
            // Two pawns leave one line at once, so test the king on the board as it will be.
            const Bitboard after = (occ ^ square_bb(from) ^ square_bb(captured)) | square_bb(ep);
            const Bitboard attackers = (bishop_attacks(ksq, after) & their_diag) |
                                       (rook_attacks(ksq, after) & their_orth) | (knight_attacks(ksq) & their_knights) |
                                       (pawn_attacks(Us, ksq) & their_pawns & ~square_bb(captured));
            if (!attackers) sink.add_move(Move{from, ep});
        }
    }

    // Castling is skipped in check. The rook's presence is not tested; it rests on the castling
    // rights that make_move and parse_fen keep.
    if (!checkers) {
        constexpr int kBase = Us == Color::White ? 0 : 56;
        constexpr Bitboard kKingsidePath = Bitboard{0x60} << kBase;    // f, g
        constexpr Bitboard kQueensideEmpty = Bitboard{0x0E} << kBase;  // b, c, d
        constexpr Bitboard kQueensideSafe = Bitboard{0x0C} << kBase;   // c, d
        // Kingside, the king crosses f and g, so both must be empty and unattacked. Queenside, b
        // must only be empty, because the king never crosses it.
        if (pos.can_castle(Us, CastlingSide::Kingside) && !(occ & kKingsidePath) && !(danger & kKingsidePath))
            sink.add_move(Move{sq(kBase + 4), sq(kBase + 6)});
        if (pos.can_castle(Us, CastlingSide::Queenside) && !(occ & kQueensideEmpty) && !(danger & kQueensideSafe))
            sink.add_move(Move{sq(kBase + 4), sq(kBase + 2)});
    }
}

// Turns the runtime side to move into the compile-time colour the template needs.
template <class Sink>
void generate(const Position& pos, Sink& sink) {
    if (pos.side_to_move() == Color::White)
        generate<Color::White>(pos, sink);
    else
        generate<Color::Black>(pos, sink);
}

}  // namespace

MoveList legal_moves(const Position& pos) {
    MoveList list;
    ListSink sink{list};
    generate(pos, sink);
    return list;
}

std::size_t count_legal_moves(const Position& pos) {
    CountSink sink;
    generate(pos, sink);
    return sink.count;
}

bool has_legal_move(const Position& pos) { return count_legal_moves(pos) != 0; }

// The promotion field must match too, so a pawn reaching the last rank without a promotion kind is
// not legal.
bool is_legal(const Position& pos, Move m) {
    if (!is_valid_square(m.from) || !is_valid_square(m.to)) return false;
    return legal_moves(pos).contains(m);
}

bool leaves_king_safe(const Position& pos, Move m) {
    const Color us = pos.side_to_move();
    const Color them = opposite(us);
    const Bitboard from_bb = square_bb(m.from);
    const Bitboard to_bb = square_bb(m.to);
    // Occupancy after the move: the from square emptied and the to square filled.
    Bitboard occ = (pos.occupied() ^ from_bb) | to_bb;
    Bitboard removed = to_bb;  // an enemy piece captured there attacks nothing any more
    if (is_en_passant(pos, m)) {
        // The pawn taken en passant stands one rank behind the target, on the mover's side.
        const Square captured = us == Color::White ? sq(m.to - 8) : sq(m.to + 8);
        occ ^= square_bb(captured);
        removed |= square_bb(captured);
    }
    // A king move is tested on its destination; any other move is tested on the king's current
    // square.
    const Square ksq = pos.kind_at(m.from) == PieceKind::King ? m.to : pos.king_square(us);
    // attackers_to reads the unchanged piece sets, so a piece captured on the to square would
    // still count as an attacker; masking with removed drops it.
    return (attackers_to(pos, ksq, them, occ) & ~removed) == 0;
}

Bitboard attackers_to(const Position& pos, Square s, Color by, Bitboard occupied) {
    const Bitboard queens = pos.pieces(PieceKind::Queen);
    // Every kind is read backwards from s. Pawns of by that attack s are found with the opposite
    // colour's pawn pattern from s.
    return pos.pieces(by) &
           ((pawn_attacks(opposite(by), s) & pos.pieces(PieceKind::Pawn)) |
            (knight_attacks(s) & pos.pieces(PieceKind::Knight)) | (king_attacks(s) & pos.pieces(PieceKind::King)) |
            (bishop_attacks(s, occupied) & (pos.pieces(PieceKind::Bishop) | queens)) |
            (rook_attacks(s, occupied) & (pos.pieces(PieceKind::Rook) | queens)));
}

bool in_check(const Position& pos) {
    const Color us = pos.side_to_move();
    return attackers_to(pos, pos.king_square(us), opposite(us)) != 0;
}

// Both tests call in_check and has_legal_move; a position with legal moves is neither.
bool is_checkmate(const Position& pos) { return in_check(pos) && !has_legal_move(pos); }
bool is_stalemate(const Position& pos) { return !in_check(pos) && !has_legal_move(pos); }

bool gives_check(const Position& pos, Move m) {
    const Color us = pos.side_to_move();
    const Color them = opposite(us);
    const Square their_king = pos.king_square(them);
    const Bitboard from_bb = square_bb(m.from);
    const Bitboard to_bb = square_bb(m.to);
    const PieceKind moved = pos.kind_at(m.from);
    // A promotion arrives as its new kind, so a promotion to a knight can give check as a knight.
    const PieceKind arrives = m.promotion == PieceKind::None ? moved : m.promotion;

    // Our pieces and the occupancy as they will stand after the move.
    const Bitboard queens = pos.pieces(us, PieceKind::Queen);
    // Our pieces after the move leave from; the king is not tracked, as it cannot attack the enemy
    // king directly.
    Bitboard pawns = pos.pieces(us, PieceKind::Pawn) & ~from_bb;
    Bitboard knights = pos.pieces(us, PieceKind::Knight) & ~from_bb;
    Bitboard diag = (pos.pieces(us, PieceKind::Bishop) | queens) & ~from_bb;
    Bitboard orth = (pos.pieces(us, PieceKind::Rook) | queens) & ~from_bb;
    // Clearing from can reveal a discovered check along a slider's line through it.
    Bitboard occ = (pos.occupied() & ~from_bb) | to_bb;
    switch (arrives) {
    case PieceKind::Pawn: pawns |= to_bb; break;
    case PieceKind::Knight: knights |= to_bb; break;
    case PieceKind::Bishop: diag |= to_bb; break;
    case PieceKind::Rook: orth |= to_bb; break;
    case PieceKind::Queen:
        diag |= to_bb;
        orth |= to_bb;
        break;
    default: break;
    }
    if (is_en_passant(pos, m)) {
        // Removing the captured pawn can open a line for a discovered check.
        occ &= ~square_bb(us == Color::White ? sq(m.to - 8) : sq(m.to + 8));
    } else if (is_castling(pos, m)) {
        const bool kingside = m.to > m.from;
        // For e1g1, from = 4: the rook moves from 7 to 5; for e1c1, from 0 to 3.
        const Bitboard rook_from = square_bb(kingside ? sq(m.from + 3) : sq(m.from - 4));
        const Bitboard rook_to = square_bb(kingside ? sq(m.from + 1) : sq(m.from - 1));
        occ = (occ & ~rook_from) | rook_to;
        orth = (orth & ~rook_from) | rook_to;
    }
    // The moved piece and any slider whose line was opened are all checked against the enemy king
    // in one test.
    return ((pawn_attacks(them, their_king) & pawns) | (knight_attacks(their_king) & knights) |
            (bishop_attacks(their_king, occ) & diag) | (rook_attacks(their_king, occ) & orth)) != 0;
}

bool is_castling(const Position& pos, Move m) {
    if (!is_valid_square(m.from) || !is_valid_square(m.to)) return false;
    // Any king move of two files along a rank counts; castling rights are not checked here.
    return pos.kind_at(m.from) == PieceKind::King && rank_of(m.from) == rank_of(m.to) &&
           (m.from == m.to + 2 || m.to == m.from + 2);
}

bool is_en_passant(const Position& pos, Move m) {
    if (!is_valid_square(m.from) || !is_valid_square(m.to)) return false;
    // The file change tells a diagonal capture onto the en-passant square apart from a straight
    // move.
    return pos.kind_at(m.from) == PieceKind::Pawn && m.to == pos.en_passant_raw() && file_of(m.from) != file_of(m.to);
}

bool is_capture(const Position& pos, Move m) {
    if (!is_valid_square(m.from) || !is_valid_square(m.to)) return false;
    const auto target = pos.piece_at(m.to);
    // A piece of the mover's own colour on the target is not a capture.
    return (target && target->color != pos.side_to_move()) || is_en_passant(pos, m);
}

}  // namespace corvane::chess
