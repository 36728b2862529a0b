/*
 * Exercises the FEN reader and writer: exact round trips, default counters when only four fields
 * are given, the trimming of castling rights and en-passant squares the board cannot back,
 * castling letters that name rook files, and a table of malformed texts that must fail with a
 * non-empty reason. from_fen wraps parse_fen for texts expected to be good, and after builds
 * positions by playing UCI moves, so the writer is also checked on positions that came from play
 * rather than from text.
 */
#include <gtest/gtest.h>

#include "chess/fen.h"

#include "chess/movegen.h"
#include "chess/uci_move.h"

namespace corvane::chess {
namespace {

Position from_fen(const char* fen) {
    auto r = parse_fen(fen);
    // The ternary keeps error() from being read on a successful result.
    EXPECT_TRUE(r.ok()) << fen << ": " << (r.ok() ? "" : r.error());
    // A failed parse yields a default Position, so the test goes on and the later comparison
    // reports the mismatch as well.
    return r.ok() ? *r : Position{};
}

Position after(const char* uci_moves) {
    Position pos;
    std::string_view rest = uci_moves;
    while (!rest.empty()) {
        // For "e2e4 c7c5" the first token is "e2e4" and rest becomes "c7c5"; next, find gives
        // npos, substr(0, npos) takes the whole rest, and rest is emptied to end the loop.
        const auto space = rest.find(' ');
        const auto token = rest.substr(0, space);
        const auto m = parse_uci(pos, token);
        EXPECT_TRUE(m.ok()) << token;
        // Later tokens would be read against the wrong position, so playing stops at the first bad
        // move.
        if (!m.ok()) break;
        pos = play(pos, *m);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
    return pos;
}

TEST(Fen, StartPositionBothWays) {
    EXPECT_EQ(to_fen(Position::start()), kStartFen);
    EXPECT_EQ(from_fen(std::string(kStartFen).c_str()), Position::start());
    const Position start = Position::start();
    // Squares count from a1 = 0 along each rank: 4 is e1, 59 = 7 * 8 + 3 is d8, and 28 = 3 * 8 + 4
    // is e4.
    EXPECT_EQ(start.piece_at(4), (Piece{Color::White, PieceKind::King}));
    EXPECT_EQ(start.piece_at(59), (Piece{Color::Black, PieceKind::Queen}));
    EXPECT_FALSE(start.piece_at(28).has_value());
}

TEST(Fen, RoundTrips) {
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
        "8/8/8/8/8/8/8/K6k b - - 99 150",
        "r3k3/8/8/8/8/8/8/4K2R w Kq - 7 40",
    };
    // Each text is already in the writer's form, so reading then writing must reproduce it
    // exactly, including a partial "Kq" field and counters of 99 and 150.
    for (const char* fen : fens) EXPECT_EQ(to_fen(from_fen(fen)), fen);
}

TEST(Fen, EnPassantSquareWrittenAfterEveryDoublePush) {
    // No black pawn can take on e3, yet the square is written: one writer for every FEN key.
    EXPECT_EQ(to_fen(after("e2e4")), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    // After c7c5 a knight move follows, so the c6 square is gone, the half-move clock is 1 and the
    // full-move number is 2.
    EXPECT_EQ(to_fen(after("e2e4 c7c5 g1f3")), "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
}

TEST(Fen, FourFieldsTakeDefaultCounters) {
    const Position pos = from_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
    EXPECT_EQ(pos.halfmove_clock(), 0u);
    EXPECT_EQ(pos.fullmove_number(), 1u);
    // 20 = 2 * 8 + 4, which is e3.
    EXPECT_EQ(pos.en_passant_square(), std::optional<Square>(20));
    // Runs of blanks between fields are fine.
    EXPECT_EQ(from_fen("  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR   w KQkq -  0 1 "), Position::start());
}

TEST(Fen, DropsCastlingRightsWithoutKingAndRook) {
    struct Case {
        const char* name;
        const char* fen;
        CastlingRights rights;
    };
    // A right survives only with its king on e1 or e8 and a rook of its own colour on the matching
    // corner; in the last case h1 and h8 hold rooks of the other colour, so both kingside rights
    // go.
    const Case cases[] = {
        {"rook gone from h1", "r3k2r/8/8/8/8/8/8/R3K3 w KQkq - 0 1",
         kWhiteQueenside | kBlackKingside | kBlackQueenside},
        {"white king off e1", "r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", kBlackKingside | kBlackQueenside},
        {"black rooks elsewhere", "1r2k1r1/8/8/8/8/8/8/R3K2R b KQkq - 0 1", kWhiteKingside | kWhiteQueenside},
        {"rook of the wrong colour", "r3k1nR/8/8/8/8/8/8/R3K1Nr w KQkq - 0 1", kWhiteQueenside | kBlackQueenside},
    };
    for (const Case& c : cases) EXPECT_EQ(from_fen(c.fen).castling_rights(), c.rights) << c.name;
}

TEST(Fen, ShredderLettersOfTheCornerRooksAreTheStandardRights) {
    struct Case {
        const char* name;
        const char* fen;
        CastlingRights rights;
    };
    const CastlingRights all = kWhiteKingside | kWhiteQueenside | kBlackKingside | kBlackQueenside;
    // H and A name the h- and a-file rooks; with the rooks in the corners they give the same
    // rights as K and Q, and the standard letters may be mixed in.
    const Case cases[] = {
        {"HAha", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w HAha - 0 1", all},
        {"AHah", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w AHah - 0 1", all},
        {"white kingside, black queenside", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b Ha - 0 1",
         kWhiteKingside | kBlackQueenside},
        {"mixed with the standard letters", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KAhq - 0 1", all},
        {"no rook on the named corner", "r3k3/pppppppp/8/8/8/8/PPPPPPPP/4K2R w HAha - 0 1",
         kWhiteKingside | kBlackQueenside},
        {"king off its square", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R4K1R w HAha - 0 1",
         kBlackKingside | kBlackQueenside},
    };
    for (const Case& c : cases) EXPECT_EQ(from_fen(c.fen).castling_rights(), c.rights) << c.name;
    // The same right named both ways is named twice.
    EXPECT_FALSE(parse_fen("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w HK - 0 1").ok());
    // A rook off the corner starts a Chess960 game, and says so.
    const auto chess960 = parse_fen("1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1");
    // ASSERT stops the test on an accepted text, so error() below is only read on a refused one.
    ASSERT_FALSE(chess960.ok());
    // The reason has to name both the offending letter and the variant.
    EXPECT_NE(chess960.error().find("'G'"), std::string::npos) << chess960.error();
    EXPECT_NE(chess960.error().find("Chess960"), std::string::npos) << chess960.error();
}

TEST(Fen, KeepsEnPassantSquareOnlyAfterADoublePush) {
    struct Case {
        const char* name;
        const char* fen;
        bool kept;
    };
    // Each case names d6 or d3 with white to move; the square is kept only on the sixth rank, with
    // it and d7 behind it empty and a black pawn on d5 in front of it.
    const Case cases[] = {
        {"double push just made", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", true},
        {"no pawn in front of the square", "rnbqkbnr/ppp1pppp/8/4P3/3p4/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", false},
        {"square on the wrong rank for the side", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d3 0 3",
         false},
        {"start square of the pawn occupied", "rnbqkbnr/pppp1ppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", false},
        {"en-passant square occupied", "rnbqkbnr/ppp2ppp/3p4/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", false},
        {"pawn of the side to move", "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR w KQkq d3 0 3", false},
    };
    // An unsupported square is cleared without complaint: the parse must still succeed, which
    // from_fen checks.
    for (const Case& c : cases) EXPECT_EQ(from_fen(c.fen).en_passant_square().has_value(), c.kept) << c.name;
}

TEST(Fen, RejectsMalformedText) {
    struct Case {
        const char* name;
        const char* fen;
    };
    // Refusals cover syntax (field, rank and square counts, letters, numbers) and board sanity:
    // one king per side, no pawn on the first or last rank, at most eight pawns and sixteen pieces
    // per side, and the side not to move not in check.
    const Case cases[] = {
        {"empty text", ""},
        {"five fields", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0"},
        {"seven fields", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x"},
        {"seven ranks", "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"nine ranks", "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"rank too short", "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"rank too long", "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"rank too long by pieces", "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"unknown piece letter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1"},
        {"digit zero", "rnbqkbnr/pppppppp/08/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"no white king", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQQBNR w kq - 0 1"},
        {"two black kings", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1k"},
        {"two black kings on the board", "rnbkkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
        {"pawn on the last rank", "rnbqkbnP/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQq - 0 1"},
        {"pawn on the first rank", "rnbqkbnr/ppppppp1/8/8/8/8/PPPPPPPP/RNBQKBNp w Qkq - 0 1"},
        {"nine pawns", "rnbqkbnr/pppppppp/8/8/8/P7/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"seventeen pieces", "rnbqkbnr/pppppppp/8/8/8/N7/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"side not to move in check", "4k3/8/8/8/8/8/8/4R2K w - - 0 1"},
        {"bad side to move", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1"},
        {"bad castling letter", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1"},
        {"castling letter twice", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKkq - 0 1"},
        {"bad en-passant square", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1"},
        {"negative half-move clock", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1"},
        {"text in the full-move number", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1a"},
        {"counter too large", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 99999999999 1"},
    };
    for (const Case& c : cases) {
        const auto r = parse_fen(c.fen);
        EXPECT_FALSE(r.ok()) << c.name;
        if (!r.ok()) {
            // The reason is read only when the parse failed, so a wrongly accepted case reports
            // just once.
            EXPECT_FALSE(r.error().empty()) << c.name;
        }
    }
    // The same placement is fine with the checked side to move.
    EXPECT_TRUE(parse_fen("4k3/8/8/8/8/8/8/4R2K b - - 0 1").ok());
}

}  // namespace
}  // namespace corvane::chess
