// Readers of outside text never crash: randomly damaged FEN, SAN and UCI texts are either
// refused with a reason or give a position and moves that the rest of the library handles.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/perft.h"
#include "chess/san.h"
#include "chess/uci_move.h"

namespace corvane::chess {
namespace {

// Applies one to three random edits, each overwriting, inserting or deleting one character drawn
// from kAlphabet, whose characters are ones FEN, SAN and UCI texts use.
std::string mutate(std::string text, std::mt19937& rng) {
    static constexpr char kAlphabet[] = "pnbrqkPNBRQK12345678/ -wabcdefghx=+#!?O0e.";
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < edits; ++i) {
        // at may equal the size, letting an insert append; overwrite and delete skip that
        // position, so such an edit changes nothing.
        const std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        // sizeof counts the terminating NUL, hence the minus one.
        const char c = kAlphabet[rng() % (sizeof kAlphabet - 1)];
        switch (rng() % 3) {
        case 0:
            if (at < text.size()) text[at] = c;
            break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        default:
            if (at < text.size()) text.erase(at, 1);
            break;
        }
    }
    return text;
}

TEST(Robustness, DamagedFenIsRefusedOrUsable) {
    const std::string fens[] = {
        std::string(kStartFen),
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    };
    // A fixed seed makes each run draw the same damaged texts.
    std::mt19937 rng(7);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = mutate(fens[i % 4], rng);
        const auto pos = parse_fen(text);
        if (!pos.ok()) {
            EXPECT_FALSE(pos.error().empty()) << text;
            continue;
        }
        ++accepted;
        // An accepted text must give a position whose FEN reads back, rewrites to the same text
        // and counts the same perft at depth 2.
        const std::string fen = to_fen(*pos);
        const auto again = parse_fen(fen);
        ASSERT_TRUE(again.ok()) << text << " -> " << fen;
        EXPECT_EQ(to_fen(*again), fen);
        EXPECT_EQ(perft(*pos, 2), perft(*again, 2));
    }
    // More than 100 of the 20000 texts must pass, so the checks above are actually reached.
    EXPECT_GT(accepted, 100);
}

TEST(Robustness, DamagedSanAndUciAreRefusedOrLegal) {
    const Position pos = *parse_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    const MoveList moves = legal_moves(pos);
    std::mt19937 rng(11);
    for (int i = 0; i < 20000; ++i) {
        const Move base = moves[i % moves.size()];
        const std::string san = mutate(to_san(pos, base), rng);
        if (const auto m = parse_san(pos, san); m.ok()) {
            // Anything parse_san accepts must be one of the legal moves.
            EXPECT_TRUE(moves.contains(*m)) << san;
        }
        const std::string uci = mutate(to_uci(base), rng);
        // The third argument of parse_uci alternates between true and false.
        if (const auto m = parse_uci(pos, uci, i % 2 == 0); m.ok()) {
            EXPECT_TRUE(moves.contains(*m)) << uci;
        }
    }
}

}  // namespace
}  // namespace corvane::chess
