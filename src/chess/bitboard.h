#pragma once
// Bitboards (one bit per square, a1 = bit 0) and the attack tables of every piece.

#include <array>
#include <bit>
#include <cstdint>

#include "chess/types.h"

namespace corvane::chess {

using Bitboard = std::uint64_t;

[[nodiscard]] constexpr Bitboard square_bb(Square s) { return Bitboard{1} << s; }
[[nodiscard]] constexpr bool has(Bitboard b, Square s) { return (b >> s) & 1; }
[[nodiscard]] constexpr bool more_than_one(Bitboard b) { return (b & (b - 1)) != 0; }
[[nodiscard]] inline int popcount(Bitboard b) {
#if defined(__POPCNT__)
    return std::popcount(b);
#else
    // Without the popcnt instruction the library call is slower than this bit-parallel sum.
    b = b - ((b >> 1) & 0x5555555555555555ULL);
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
#endif
}
// Lowest set square; the board must not be empty.
[[nodiscard]] inline Square lowest_square(Bitboard b) { return static_cast<Square>(std::countr_zero(b)); }
// Removes and returns the lowest set square; the board must not be empty.
inline Square pop_lowest(Bitboard& b) {
    const Square s = lowest_square(b);
    b &= b - 1;
    return s;
}

inline constexpr Bitboard kFileA = 0x0101010101010101ULL;
inline constexpr Bitboard kFileH = kFileA << 7;
inline constexpr Bitboard kRank1 = 0xFFULL;
inline constexpr Bitboard kRank8 = kRank1 << 56;
[[nodiscard]] constexpr Bitboard file_bb(int file) { return kFileA << file; }
[[nodiscard]] constexpr Bitboard rank_bb(int rank) { return kRank1 << (8 * rank); }

// Moves every square one step north (towards rank 8) or south, dropping what falls off.
[[nodiscard]] constexpr Bitboard north(Bitboard b) { return b << 8; }
[[nodiscard]] constexpr Bitboard south(Bitboard b) { return b >> 8; }
// Squares attacked by pawns of the given colour standing on b.
template <Color C>
[[nodiscard]] constexpr Bitboard pawn_attacks_bb(Bitboard b) {
    if constexpr (C == Color::White)
        return ((b & ~kFileA) << 7) | ((b & ~kFileH) << 9);
    else
        return ((b & ~kFileA) >> 9) | ((b & ~kFileH) >> 7);
}

namespace detail {

constexpr Bitboard step_attacks(int sq, const int (&steps)[8][2], int count) {
    Bitboard b = 0;
    for (int i = 0; i < count; ++i) {
        const int f = sq % 8 + steps[i][0];
        const int r = sq / 8 + steps[i][1];
        if (f >= 0 && f < 8 && r >= 0 && r < 8) b |= Bitboard{1} << (r * 8 + f);
    }
    return b;
}

inline constexpr int kKnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
inline constexpr int kKingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
inline constexpr int kWhitePawnSteps[8][2] = {{-1, 1}, {1, 1}};
inline constexpr int kBlackPawnSteps[8][2] = {{-1, -1}, {1, -1}};

constexpr std::array<Bitboard, 64> make_step_table(const int (&steps)[8][2], int count) {
    std::array<Bitboard, 64> t{};
    for (int s = 0; s < 64; ++s) t[s] = step_attacks(s, steps, count);
    return t;
}

inline constexpr auto kKnightAttacks = make_step_table(kKnightSteps, 8);
inline constexpr auto kKingAttacks = make_step_table(kKingSteps, 8);
inline constexpr std::array<std::array<Bitboard, 64>, 2> kPawnAttacks = {make_step_table(kWhitePawnSteps, 2),
                                                                         make_step_table(kBlackPawnSteps, 2)};

// Squares strictly between two squares on a common line (empty otherwise), and the whole line
// through both (empty when they share none).
struct LineTables {
    std::array<std::array<Bitboard, 64>, 64> between{};
    std::array<std::array<Bitboard, 64>, 64> line{};
};

constexpr LineTables make_line_tables() {
    LineTables t{};
    constexpr int kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int a = 0; a < 64; ++a) {
        for (const auto& d : kDirs) {
            Bitboard ray = 0;
            int f = a % 8 + d[0];
            int r = a / 8 + d[1];
            while (f >= 0 && f < 8 && r >= 0 && r < 8) {
                const int b = r * 8 + f;
                t.between[a][b] = ray;
                ray |= Bitboard{1} << b;
                f += d[0];
                r += d[1];
            }
        }
    }
    for (int a = 0; a < 64; ++a) {
        for (const auto& d : kDirs) {
            // The full line: both rays from a, plus a itself.
            Bitboard full = Bitboard{1} << a;
            for (int sign : {1, -1}) {
                int f = a % 8 + sign * d[0];
                int r = a / 8 + sign * d[1];
                while (f >= 0 && f < 8 && r >= 0 && r < 8) {
                    full |= Bitboard{1} << (r * 8 + f);
                    f += sign * d[0];
                    r += sign * d[1];
                }
            }
            int f = a % 8 + d[0];
            int r = a / 8 + d[1];
            while (f >= 0 && f < 8 && r >= 0 && r < 8) {
                t.line[a][r * 8 + f] = full;
                f += d[0];
                r += d[1];
            }
        }
    }
    return t;
}

// Built at compile time in bitboard.cpp.
extern const LineTables kLines;

// Fancy magic lookup: the relevant blockers, multiplied and shifted, index the square's slice.
struct Magic {
    Bitboard mask;
    Bitboard magic;
    const Bitboard* attacks;
    unsigned shift;
    [[nodiscard]] unsigned index(Bitboard occupied) const {
        return static_cast<unsigned>(((occupied & mask) * magic) >> shift);
    }
};

// Filled before any other static object of the program is built (see bitboard.cpp).
extern Magic g_rook_magics[64];
extern Magic g_bishop_magics[64];

}  // namespace detail

[[nodiscard]] inline Bitboard knight_attacks(Square s) { return detail::kKnightAttacks[s]; }
[[nodiscard]] inline Bitboard king_attacks(Square s) { return detail::kKingAttacks[s]; }
[[nodiscard]] inline Bitboard pawn_attacks(Color c, Square s) { return detail::kPawnAttacks[index(c)][s]; }
[[nodiscard]] inline Bitboard bishop_attacks(Square s, Bitboard occupied) {
    const detail::Magic& m = detail::g_bishop_magics[s];
    return m.attacks[m.index(occupied)];
}
[[nodiscard]] inline Bitboard rook_attacks(Square s, Bitboard occupied) {
    const detail::Magic& m = detail::g_rook_magics[s];
    return m.attacks[m.index(occupied)];
}
[[nodiscard]] inline Bitboard queen_attacks(Square s, Bitboard occupied) {
    return bishop_attacks(s, occupied) | rook_attacks(s, occupied);
}
// Squares strictly between a and b when they share a rank, file or diagonal; empty otherwise.
[[nodiscard]] inline Bitboard between(Square a, Square b) { return detail::kLines.between[a][b]; }
// The whole rank, file or diagonal through a and b; empty when they share none.
[[nodiscard]] inline Bitboard line(Square a, Square b) { return detail::kLines.line[a][b]; }

}  // namespace corvane::chess
