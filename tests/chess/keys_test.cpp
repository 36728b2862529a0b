#include <gtest/gtest.h>

#include <cstdint>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/polyglot_key.h"
#include "chess/position_key.h"
#include "chess/uci_move.h"
#include "support/chess_fixtures.h"

namespace corvane::chess {
namespace {

Position keys_position(std::string_view fen) { return testing::position(fen); }

Position position_after(const char* uci_moves) {
    Position pos;
    std::string_view rest = uci_moves;
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        const auto m = parse_uci(pos, rest.substr(0, space));
        EXPECT_TRUE(m.ok()) << rest;
        if (!m.ok()) break;
        pos = play(pos, *m);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
    return pos;
}

// The test keys published with the Polyglot book format, each checked from the FEN and from the
// moves that lead to it (so the en-passant rule is met both ways).
TEST(PolyglotKey, PublishedTestKeys) {
    struct Case {
        const char* moves;
        const char* fen;
        std::uint64_t key;
    };
    const Case cases[] = {
        {"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x463b96181691fc9cULL},
        {"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0x823c9b50fd114196ULL},
        {"e2e4 d7d5", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", 0x0756b94461c50fb0ULL},
        {"e2e4 d7d5 e4e5", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", 0x662fafb965db29d4ULL},
        {"e2e4 d7d5 e4e5 f7f5", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0x22a48b5a8e47ff78ULL},
        {"e2e4 d7d5 e4e5 f7f5 e1e2", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR b kq - 0 3",
         0x652a607ca3f242c1ULL},
        {"e2e4 d7d5 e4e5 f7f5 e1e2 e8f7", "rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - - 0 4",
         0x00fdd303c946bdd9ULL},
        {"a2a4 b7b5 h2h4 b5b4 c2c4", "rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3 0 3",
         0x3c8123ea7b067637ULL},
        {"a2a4 b7b5 h2h4 b5b4 c2c4 b4c3 a1a3", "rnbqkbnr/p1pppppp/8/8/P6P/R1p5/1P1PPPP1/1NBQKBNR b Kkq - 0 4",
         0x5c3f9b829b279560ULL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(polyglot_key(keys_position(c.fen)), c.key) << c.fen;
        EXPECT_EQ(polyglot_key(position_after(c.moves)), c.key) << c.moves;
    }
}

TEST(PolyglotKey, EnPassantFileCountsEvenWhenTheCaptureIsIllegal) {
    // The d4 pawn beside the pushed e-pawn is pinned on the fourth rank: no legal capture, but the
    // Polyglot key still has the en-passant file, as the book format says.
    const Position pinned = keys_position("8/8/8/8/k2pP2R/8/8/4K3 b - e3 0 1");
    EXPECT_FALSE(is_legal(pinned, Move{27, 20}));
    EXPECT_NE(polyglot_key(pinned), polyglot_key(keys_position("8/8/8/8/k2pP2R/8/8/4K3 b - - 0 1")));
    // Our own key follows the rules instead: no capture, so the square does not count.
    EXPECT_EQ(position_key(pinned), position_key(keys_position("8/8/8/8/k2pP2R/8/8/4K3 b - - 0 1")));
}

TEST(PositionKey, SamePositionSameKey) {
    // Transposition; the double pushes leave en-passant squares that no pawn can use.
    EXPECT_EQ(position_key(position_after("e2e4 e7e6 d2d4")), position_key(position_after("d2d4 e7e6 e2e4")));
    EXPECT_NE(to_fen(position_after("e2e4 e7e6 d2d4")), to_fen(position_after("d2d4 e7e6 e2e4")));
    // Knights out and back: same position, other counters.
    EXPECT_EQ(position_key(position_after("g1f3 g8f6 f3g1 f6g8")), position_key(Position::start()));
    EXPECT_EQ(position_key(keys_position("4k3/8/8/8/8/8/8/4K3 w - - 12 40")),
              position_key(keys_position("4k3/8/8/8/8/8/8/4K3 w - - 0 1")));
}

TEST(PositionKey, DifferentPositionsDifferentKeys) {
    const std::uint64_t base = position_key(keys_position("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1"));
    const char* others[] = {
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq - 0 1",  // en passant possible, then not
        "r3k2r/8/8/3pP3/8/8/8/R3K2R b KQkq - 0 1",  // side to move
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQk d6 0 1",  // castling rights
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w Qkq d6 0 1",
        "r3k2r/8/8/3p1P2/8/8/8/R3K2R w KQkq - 0 1",  // placement
        "r3k2r/8/8/3pB3/8/8/8/R3K2R w KQkq d6 0 1",  // kind
        "r3k2r/8/8/3pp3/8/8/8/R3K2R w KQkq - 0 1",   // colour
    };
    for (const char* fen : others) EXPECT_NE(position_key(keys_position(fen)), base) << fen;
}

}  // namespace
}  // namespace corvane::chess
