/*
 * Defines the compile-time line tables and fills the magic attack tables for rooks and bishops
 * during static construction. For each square, fill computes the relevant blocker mask and, for
 * every subset of it, stores the attacks found by slide at the slot the magic multiply selects;
 * rook_attacks and bishop_attacks in the header then read those slots. The squares' slices lie one
 * after another in one shared array per piece kind.
 */
#include "chess/bitboard.h"

namespace corvane::chess::detail {

// Repeating the header's extern declaration gives the constexpr definition below external linkage,
// so it is the single object every translation unit reads.
extern const LineTables kLines;
constexpr LineTables kLines = make_line_tables();

// Zero until SliderTablesInit runs; the header's slider lookups read their attack pointers from
// these.
Magic g_rook_magics[64];
Magic g_bishop_magics[64];

namespace {

// Multipliers found offline by a random search: each maps every blocker subset of its square
// to a slot holding that subset's attacks without a harmful collision.
constexpr Bitboard kRookMagicNumbers[64] = {
    0x1080004008801020ULL, 0x0840092002c03000ULL, 0x1900200010400900ULL, 0x0880100008000480ULL, 0x4200100420080200ULL,
    0x8100020100080400ULL, 0x0200040110886200ULL, 0x0200008040220411ULL, 0x0404800084400220ULL, 0x0000401000402000ULL,
    0x0086001081220440ULL, 0x0408800800100280ULL, 0x000a001201040820ULL, 0x8848800200840080ULL, 0x4001000100040200ULL,
    0x0442000102105084ULL, 0x9080010020804100ULL, 0x0040404000201009ULL, 0x0000808010002009ULL, 0x2200090021d00100ULL,
    0x0008008008040080ULL, 0x0004004002010040ULL, 0x0011040008015042ULL, 0x00000a0001768104ULL, 0x0000800080204009ULL,
    0x2010004140002001ULL, 0x9800200280100080ULL, 0x1000100080080080ULL, 0x0442000a00049020ULL, 0x2100040080020080ULL,
    0x0800120400900148ULL, 0x0010040a00128541ULL, 0x2800804000800030ULL, 0x1010002000400041ULL, 0x4000200011004100ULL,
    0x0610008410800800ULL, 0x0400802402800800ULL, 0xc100020080800400ULL, 0x0002000802000401ULL, 0x0182085882000401ULL,
    0x0220204000808000ULL, 0x2860100040024022ULL, 0x0001002004110040ULL, 0x99101042000a0020ULL, 0x0004080004008080ULL,
    0x0010040002008080ULL, 0x2012004881020004ULL, 0x8300842444820011ULL, 0x0088403882010200ULL, 0x0820400080210100ULL,
    0x0110910040a00300ULL, 0x0801100280080480ULL, 0x0242009008200600ULL, 0x1002000489500200ULL, 0x0040800200010080ULL,
    0x0091800041000080ULL, 0x0000209300488001ULL, 0x04c1002414824001ULL, 0x020020000b001041ULL, 0x7000100004200901ULL,
    0x8002002004100802ULL, 0x30010002084c0007ULL, 0x0888221800813004ULL, 0x4000002840840112ULL,
};
constexpr Bitboard kBishopMagicNumbers[64] = {
    0xa010041108003100ULL, 0x006082020a002900ULL, 0x6810010619200000ULL, 0x08281a0520000408ULL, 0x0001104001000400ULL,
    0x0018901008048400ULL, 0x00040a0210245280ULL, 0x000200210808a402ULL, 0x9140048410821200ULL, 0x0800091010820041ULL,
    0x20504804832202c0ULL, 0x0100091401081000ULL, 0x8021011140000012ULL, 0x0810020804450400ULL, 0x208b0542109008a2ULL,
    0x0080084a08040204ULL, 0x0040e2a80811244cULL, 0x2505022008008108ULL, 0x0430220100420040ULL, 0x010a040420220040ULL,
    0x1105000290400000ULL, 0x0093001200822120ULL, 0x4000a62048043004ULL, 0x280120048a015004ULL, 0x006090002a020814ULL,
    0x44042000240800d0ULL, 0x01102800040a4400ULL, 0x1004080080220040ULL, 0x0001001011004024ULL, 0x0010044000805040ULL,
    0x0914041200820100ULL, 0x0004821012821480ULL, 0x0024040500c05021ULL, 0x0088611002080200ULL, 0x0116080a00040020ULL,
    0x4000020080080080ULL, 0x2450450140840040ULL, 0x0000880201484100ULL, 0x0222020404020092ULL, 0x8081110600002e00ULL,
    0x2842101105000801ULL, 0x1100809008001025ULL, 0x00020202221c0400ULL, 0x0422014022009020ULL, 0x0210046102100c00ULL,
    0xc004008082029102ULL, 0x00aa461801101200ULL, 0x0404080080201108ULL, 0x020542108c205002ULL, 0x0410544804100100ULL,
    0x0040910841100000ULL, 0x0400200042021100ULL, 0x00004204850400c0ULL, 0x0200100410a42102ULL, 0x1040020801210102ULL,
    0x0805040410420000ULL, 0x2884804130100200ULL, 0x800c262201242000ULL, 0x1058000194108800ULL, 0x0014221054420204ULL,
    0x0104000012a02200ULL, 0x0200881003300100ULL, 0x0140400202840100ULL, 0x0402020801010201ULL,
};

constexpr int kRookDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kBishopDirs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Each ray runs to the board edge or to the first occupied square, which is included as a capture
// square. Example: a rook on a1 (sq 0) with only a3 occupied gets a2 and a3 northwards and b1 to
// h1 eastwards.
Bitboard slide(int sq, Bitboard occupied, const int (&dirs)[4][2]) {
    Bitboard attacks = 0;
    for (const auto& d : dirs) {
        int f = sq % 8 + d[0];
        int r = sq / 8 + d[1];
        while (f >= 0 && f < 8 && r >= 0 && r < 8) {
            const Bitboard b = Bitboard{1} << (r * 8 + f);
            attacks |= b;
            if (occupied & b) break;
            f += d[0];
            r += d[1];
        }
    }
    return attacks;
}

// The squares whose occupancy matters: the rays without their last square.
Bitboard relevant_mask(int sq, const int (&dirs)[4][2]) {
    Bitboard mask = 0;
    for (const auto& d : dirs) {
        int f = sq % 8 + d[0];
        int r = sq / 8 + d[1];
        // The loop stops one square short of the edge, since a blocker on the last square changes
        // no attacks; a rook on a1 gets a2 to a7 and b1 to g1, 12 bits, so 4096 slots.
        while (f + d[0] >= 0 && f + d[0] < 8 && r + d[1] >= 0 && r + d[1] < 8) {
            mask |= Bitboard{1} << (r * 8 + f);
            f += d[0];
            r += d[1];
        }
    }
    return mask;
}

// Each square takes 2 to the power of its mask's bit count slots; these sizes hold the sum over
// all 64 squares.
constexpr int kRookTableSize = 102400;
constexpr int kBishopTableSize = 5248;
Bitboard g_rook_table[kRookTableSize];
Bitboard g_bishop_table[kBishopTableSize];

void fill(Magic (&magics)[64], const Bitboard (&numbers)[64], Bitboard* table, const int (&dirs)[4][2]) {
    Bitboard* next = table;
    for (int sq = 0; sq < 64; ++sq) {
        Magic& m = magics[sq];
        m.mask = relevant_mask(sq, dirs);
        m.magic = numbers[sq];
        // Shifting by 64 minus the bit count keeps only that many high bits, so index stays below
        // 2^bits.
        m.shift = static_cast<unsigned>(64 - std::popcount(m.mask));
        m.attacks = next;
        // Walk every subset of the mask (carry-rippler) and store its attacks.
        Bitboard subset = 0;
        do {
            next[m.index(subset)] = slide(sq, subset, dirs);
            // Carry-rippler step: with mask 0b101 the subsets run 0, 0b001, 0b100, 0b101 and then
            // back to 0, which ends the loop after the full mask.
            subset = (subset - m.mask) & m.mask;
        } while (subset != 0);
        // Advance past this square's 2^bits entries so the next square's slice starts right after
        // them.
        next += Bitboard{1} << std::popcount(m.mask);
    }
}

struct SliderTablesInit {
    // Rooks and bishops use separate arrays and magic sets, so the two fills do not depend on each
    // other.
    SliderTablesInit() {
        fill(g_rook_magics, kRookMagicNumbers, g_rook_table, kRookDirs);
        fill(g_bishop_magics, kBishopMagicNumbers, g_bishop_table, kBishopDirs);
    }
};

// The highest static-construction priority, so that positions built by other static objects
// (in any translation unit) already find the slider tables filled.
SliderTablesInit g_slider_tables_init __attribute__((init_priority(101)));

}  // namespace

}  // namespace corvane::chess::detail
