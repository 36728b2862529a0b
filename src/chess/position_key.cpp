/*
 * Computes a 64-bit position key by XOR-ing pseudo-random values that are generated once, at
 * compile time, from a fixed seed. There is one value for each colour and piece kind on each
 * square, one for each castling-rights mask, one for each en-passant file and one for Black to
 * move. The en-passant value is added only when a pawn of the side to move can legally capture
 * there.
 */
#include "chess/position_key.h"

#include <array>

#include "chess/movegen.h"

namespace corvane::chess {

namespace {

constexpr std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

struct ZobristTables {
    std::array<std::array<std::uint64_t, 64>, 12> pieces{};
    std::array<std::uint64_t, 16> castling{};
    std::array<std::uint64_t, 8> en_passant_file{};
    std::uint64_t black_to_move = 0;
};

constexpr ZobristTables make_tables() {
    ZobristTables t{};
    std::uint64_t state = 0x436F7276616E6521ULL;
    for (auto& kind : t.pieces)
        for (auto& v : kind) v = splitmix64(state);
    std::array<std::uint64_t, 4> rights{};
    for (auto& v : rights) v = splitmix64(state);
    // Each mask's value is the XOR of the values of its set bits; for example, mask 5 gets
    // rights[0] ^ rights[2].
    for (int mask = 0; mask < 16; ++mask)
        for (int bit = 0; bit < 4; ++bit)
            if (mask & (1 << bit)) t.castling[mask] ^= rights[bit];
    for (auto& v : t.en_passant_file) v = splitmix64(state);
    t.black_to_move = splitmix64(state);
    return t;
}

constexpr ZobristTables kTables = make_tables();

bool en_passant_capture_exists(const Position& pos, Square ep) {
    const Color us = pos.side_to_move();
    // Our pawns that attack ep are the squares that a pawn of the other colour standing on ep
    // would attack.
    for (Bitboard b = pawn_attacks(opposite(us), ep) & pos.pieces(us, PieceKind::Pawn); b;) {
        if (leaves_king_safe(pos, Move{pop_lowest(b), ep})) return true;
    }
    return false;
}

}  // namespace

std::uint64_t position_key(const Position& pos) {
    std::uint64_t key = 0;
    for (Bitboard b = pos.occupied(); b;) {
        const Square s = pop_lowest(b);
        const Piece piece = *pos.piece_at(s);
        key ^= kTables.pieces[6 * index(piece.color) + index(piece.kind)][s];
    }
    key ^= kTables.castling[pos.castling_rights()];
    if (const auto ep = pos.en_passant_square(); ep && en_passant_capture_exists(pos, *ep))
        key ^= kTables.en_passant_file[file_of(*ep)];
    if (pos.side_to_move() == Color::Black) key ^= kTables.black_to_move;
    return key;
}

}  // namespace corvane::chess
