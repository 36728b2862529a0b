/*
 * Checks the move generator by node counts for fixed positions, and cross-checks its separate
 * queries against each other at every node of a shallower tree. kCases feeds both tests:
 * MatchesKnownNodeCounts compares perft at the full depth, while InvariantsHoldAlongTheTree runs
 * checked_walk at a reduced depth and requires its leaf count to equal perft's at that depth.
 */
#include <gtest/gtest.h>

#include "chess/perft.h"

#include <cstdint>
#include <string>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/position_key.h"

namespace corvane::chess {
namespace {

// depth is in plies, and nodes is the number of positions reached at exactly that depth.
struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

// The six standard positions, then small positions that each aim at one rule.
constexpr PerftCase kCases[] = {
    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"rook endgame with en passant pins", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6, 11030083},
    {"promotions and castling", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"promotions and castling mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
    {"promotion with discovered checks", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
    {"illegal en passant horizontal pin", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    {"illegal en passant diagonal pin", "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 6, 1015133},
    {"en passant capture gives check", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, 1440467},
    {"short castling gives check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, 661072},
    {"long castling gives check", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, 803711},
    {"castling rights lost by captures", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, 1274206},
    {"castling prevented by attacks", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
    {"promote out of check", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, 3821001},
    {"discovered check", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 5, 1004658},
    {"promote to give check", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
    {"underpromote to give check", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"self stalemate", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, 2217},
    {"stalemate and checkmate", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, 567584},
    {"stalemate and checkmate with knight", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
};

TEST(Perft, MatchesKnownNodeCounts) {
    for (const PerftCase& c : kCases) {
        const auto pos = parse_fen(c.fen);
        ASSERT_TRUE(pos.ok()) << c.name << ": " << pos.error();
        EXPECT_EQ(perft(*pos, c.depth), c.nodes) << c.name;
    }
}

// A full walk (no bulk counting) that checks, at every node, that the generator's answers agree
// with each other: the count, the list, check detection before and after each move, the legality
// test, and the FEN writer and reader.
std::uint64_t checked_walk(const Position& pos, int depth, const char* name) {
    const MoveList moves = legal_moves(pos);
    // The counting query, the emptiness query and the mate and stalemate tests must all agree with
    // the generated list.
    EXPECT_EQ(count_legal_moves(pos), moves.size()) << name << " " << to_fen(pos);
    EXPECT_EQ(has_legal_move(pos), !moves.empty());
    EXPECT_EQ(is_checkmate(pos), moves.empty() && in_check(pos));
    EXPECT_EQ(is_stalemate(pos), moves.empty() && !in_check(pos));
    // Every reached position is written to FEN and read back and must compare equal, so the reader
    // is exercised on positions born from play.
    const auto reread = parse_fen(to_fen(pos));
    EXPECT_TRUE(reread.ok() && *reread == pos) << name << " " << to_fen(pos);
    // A leaf counts as one node only after all the checks above have run on it, which matches
    // perft at depth 0.
    if (depth == 0) return 1;
    std::uint64_t nodes = 0;
    for (const Move m : moves) {
        EXPECT_TRUE(is_legal(pos, m));
        const Position next = play(pos, m);
        // gives_check, judged before the move, must equal in_check of the position after it.
        EXPECT_EQ(gives_check(pos, m), in_check(next))
            << name << " " << to_fen(pos) << " move " << int(m.from) << "-" << int(m.to);
        // The mover's king is never left attacked.
        EXPECT_EQ(attackers_to(next, next.king_square(pos.side_to_move()), next.side_to_move()), 0u);
        nodes += checked_walk(next, depth - 1, name);
    }
    return nodes;
}

TEST(Perft, InvariantsHoldAlongTheTree) {
    for (const PerftCase& c : kCases) {
        const auto pos = parse_fen(c.fen);
        ASSERT_TRUE(pos.ok());
        // The walk does much more per node than perft, so depth 5 or more shrinks to 4 and
        // anything less to 3: the start position (5) is walked to 4 plies, kiwipete (4) to 3.
        const int depth = c.depth >= 5 ? 4 : 3;
        EXPECT_EQ(checked_walk(*pos, depth, c.name), perft(*pos, depth)) << c.name;
    }
}

TEST(Perft, DepthZeroAndOne) {
    EXPECT_EQ(perft(Position::start(), 0), 1u);
    // The start position has 20 moves: 16 pawn moves and 4 knight moves.
    EXPECT_EQ(perft(Position::start(), 1), 20u);
    const auto divide = perft_divide(Position::start(), 2);
    ASSERT_EQ(divide.size(), 20u);
    // After any first move black also has 20 replies, so every divide entry is 20 and they sum to
    // 400.
    for (const auto& [uci, nodes] : divide) EXPECT_EQ(nodes, 20u) << uci;
}

}  // namespace
}  // namespace corvane::chess
