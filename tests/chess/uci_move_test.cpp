/*
 * Tests the UCI move text layer: `to_uci` writes a move, `decode_uci` turns text into a `Move`
 * without a board, and `parse_uci` checks that text against a position. Every legal move of three
 * positions must survive a round trip. Castling written as king-onto-rook is accepted only when
 * the optional flag is set and the right exists. Tables list the text each reader refuses. The
 * last test checks the move-kind predicates and `play` on en passant and castling.
 */
#include <gtest/gtest.h>

#include "chess/uci_move.h"
#include "support/chess_fixtures.h"

#include <optional>

#include "chess/fen.h"
#include "chess/movegen.h"

namespace corvane::chess {
namespace {

// Wrapper so every test builds its position from FEN through the shared fixture helper.
Position uci_position(std::string_view fen) { return testing::position(fen); }

TEST(UciMove, ReadsAndWritesEveryLegalMove) {
    // Besides the start, one position with castling rights and many captures, and one where Black
    // to move can promote with and without capture, so all promotion letters are written and read
    // back.
    const char* fens[] = {kStartFen.data(), "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1"};
    for (const char* fen : fens) {
        const Position pos = uci_position(fen);
        for (const Move m : legal_moves(pos)) {
            const auto back = parse_uci(pos, to_uci(m));
            ASSERT_TRUE(back.ok()) << to_uci(m);
            EXPECT_EQ(*back, m);
        }
    }
    // Squares count from a1 = 0 along the ranks: e2 is 1*8+4 = 12 and e4 is 3*8+4 = 28.
    EXPECT_EQ(to_uci(Move{12, 28}), "e2e4");
    // A promotion appends the lower-case piece letter; 52 is e7 and 60 is e8.
    EXPECT_EQ(to_uci(Move{52, 60, PieceKind::Queen}), "e7e8q");
    EXPECT_EQ(to_uci(Move{51, 59, PieceKind::Knight}), "d7d8n");
}

TEST(UciMove, KingOntoRookCastlingOnlyWhenAsked) {
    const Position white = uci_position("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const Position black = uci_position("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    // Without the third argument, e1h1 is a king move onto its own rook and is refused.
    EXPECT_FALSE(parse_uci(white, "e1h1").ok());
    // With the flag, king-onto-rook text becomes castling and is written back as the king's
    // two-square move.
    EXPECT_EQ(to_uci(*parse_uci(white, "e1h1", true)), "e1g1");
    EXPECT_EQ(to_uci(*parse_uci(white, "e1a1", true)), "e1c1");
    EXPECT_EQ(to_uci(*parse_uci(black, "e8h8", true)), "e8g8");
    EXPECT_EQ(to_uci(*parse_uci(black, "e8a8", true)), "e8c8");
    // The usual two-square form still parses when the flag is set.
    EXPECT_EQ(to_uci(*parse_uci(white, "e1g1", true)), "e1g1");
    // Without the right, the king still may not take its rook.
    EXPECT_FALSE(parse_uci(uci_position("r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1"), "e1h1", true).ok());
    // The converted move counts as castling in the position it was read from.
    const Move castling = *parse_uci(white, "e1h1", true);
    EXPECT_TRUE(is_castling(white, castling));
}

// Every reader of UCI text (engine moves, book and explorer moves, puzzle
// lines) goes through this one decoder, so its table is the rule for all.
TEST(UciMove, DecodesTextWithoutAPosition) {
    struct Case {
        const char* name;
        const char* text;
        // An empty move means the text must be refused.
        std::optional<Move> move;
    };
    const Case cases[] = {
        {"plain move", "e2e4", Move{12, 28}},
        {"corner to corner", "a1h8", Move{0, 63}},
        {"queen", "e7e8q", Move{52, 60, PieceKind::Queen}},
        {"rook", "e7e8r", Move{52, 60, PieceKind::Rook}},
        {"bishop", "e7e8b", Move{52, 60, PieceKind::Bishop}},
        {"knight", "a2a1n", Move{8, 0, PieceKind::Knight}},
        {"not judged: a letter on any move", "e2e4q", Move{12, 28, PieceKind::Queen}},
        {"upper-case promotion", "e7e8Q", std::nullopt},
        {"upper-case knight", "e7e8N", std::nullopt},
        {"upper-case square", "E2e4", std::nullopt},
        {"king is no promotion", "e7e8k", std::nullopt},
        {"pawn is no promotion", "e7e8p", std::nullopt},
        {"not a letter", "e7e8=", std::nullopt},
        {"file past h", "i2e4", std::nullopt},
        {"rank 0", "e0e4", std::nullopt},
        {"rank 9", "e2e9", std::nullopt},
        {"null move", "0000", std::nullopt},
        {"three characters", "e2e", std::nullopt},
        {"six characters", "e7e8qq", std::nullopt},
        {"trailing blank", "e2e4 ", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto decoded = decode_uci(c.text);
        // Checking `ok` against whether a move is expected covers both acceptances and refusals.
        ASSERT_EQ(decoded.ok(), c.move.has_value()) << c.name;
        if (c.move) {
            EXPECT_EQ(*decoded, *c.move) << c.name;
        }
    }
}

TEST(UciMove, RejectsBadText) {
    struct Case {
        const char* name;
        const char* fen;
        const char* text;
    };
    const char* start = kStartFen.data();
    // A white pawn on e7 with e8 empty, so e7e8 is legal only with a promotion letter.
    const char* promo = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1";
    const Case cases[] = {
        {"empty", start, ""},
        {"too short", start, "e2e"},
        {"too long", start, "e2e4qq"},
        {"not squares", start, "e2x4"},
        {"off the board", start, "e2e9"},
        {"illegal", start, "e2e5"},
        {"empty from-square", start, "e4e5"},
        {"opponent's piece", start, "e7e5"},
        {"promotion letter missing", promo, "e7e8"},
        {"promotion on a plain move", start, "e2e4q"},
        {"promotion to a king", promo, "e7e8k"},
        {"upper-case promotion", promo, "e7e8Q"},
        {"null move", start, "0000"},
    };
    // Each case fails either as text or as a move that is not legal in its position.
    for (const Case& c : cases) EXPECT_FALSE(parse_uci(uci_position(c.fen), c.text).ok()) << c.name;
}

TEST(MoveKinds, CaptureEnPassantCastling) {
    const Position ep = uci_position("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    // d6 is the en passant target, so e5d6 lands on an empty square yet still captures.
    const Move exd6 = *parse_uci(ep, "e5d6");
    EXPECT_TRUE(is_en_passant(ep, exd6));
    EXPECT_TRUE(is_capture(ep, exd6));
    EXPECT_FALSE(is_castling(ep, exd6));
    const Position after = play(ep, exd6);
    // Square 35 is d5, 4*8+3; square 43 is d6, where the capturing pawn now stands.
    EXPECT_FALSE(after.piece_at(35).has_value());  // the d5 pawn is gone
    EXPECT_EQ(after.piece_at(43), (Piece{Color::White, PieceKind::Pawn}));
    const Move e6 = *parse_uci(ep, "e5e6");
    EXPECT_FALSE(is_capture(ep, e6));
    EXPECT_FALSE(is_en_passant(ep, e6));
    const Position castle = uci_position("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const Position castled = play(castle, *parse_uci(castle, "e1c1"));
    EXPECT_EQ(castled.piece_at(3), (Piece{Color::White, PieceKind::Rook}));
    EXPECT_EQ(castled.piece_at(2), (Piece{Color::White, PieceKind::King}));
    // Castling drops both of White's rights and leaves only Black's.
    EXPECT_EQ(castled.castling_rights(), kBlackKingside | kBlackQueenside);
    // a1 (0) to a8 (56) ends on Black's rook, so it counts as a capture.
    EXPECT_TRUE(is_capture(castle, Move{0, 56}));
}

}  // namespace
}  // namespace corvane::chess
