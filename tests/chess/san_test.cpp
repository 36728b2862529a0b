/*
 * Tests SAN writing and reading, and the looser reader of move texts found in PGN files. The
 * k-named FENs set up disambiguation by file, rank and square, a pinned piece, promotion, castling
 * and mate; uci() turns UCI text into the Move given to to_san, and to_uci turns parsed moves back
 * into text for comparison. The write tests fix exact output and round-trip every legal move over
 * two plies; the read tests list the spellings parse_san and parse_pgn_move accept and refuse,
 * with parse_pgn_move accepting a wider set.
 */
#include <gtest/gtest.h>

#include "chess/san.h"
#include "support/chess_fixtures.h"

#include <set>
#include <string>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/uci_move.h"

namespace corvane::chess {
namespace {

Position san_position(std::string_view fen) { return testing::position(fen); }

// A bad UCI text yields Move{}, so the to_san comparison that follows fails as well.
Move uci(const Position& pos, const char* text) {
    const auto m = parse_uci(pos, text);
    EXPECT_TRUE(m.ok()) << text << ": " << (m.ok() ? "" : m.error());
    return m.ok() ? *m : Move{};
}

constexpr const char* kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* kEnPassant = "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3";
// Knights on b1 and f3 both reach d2 and differ by file, so their SAN carries the file letter.
constexpr const char* kTwoKnights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
// Rooks on a1 and a5 share a file, so moves to a3 are told apart by rank digit.
constexpr const char* kTwoRooks = "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1";
// Queens on a1, a3 and c1 all reach b2; a1 shares its file with a3 and its rank with c1, so only
// the full square names it, while a3 is unique by rank and c1 by file.
constexpr const char* kThreeQueens = "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1";
// The h8 bishop pins the b2 knight to the a1 king, so only the f2 knight can reach d3 and no
// disambiguation is written.
constexpr const char* kPinnedKnight = "4k2b/8/8/8/8/8/1N3N2/K7 w - - 0 1";
constexpr const char* kPromotion = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1";
// Kings and all four rooks stand on their start squares, so both castlings are open for both
// sides.
constexpr const char* kCastling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// Black to move mates with Qh4.
constexpr const char* kFoolsMate = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2";

TEST(San, WritesTheStandardForm) {
    struct Case {
        const char* fen;
        const char* uci;
        const char* san;
    };
    const Case cases[] = {
        {kStartFen.data(), "g1f3", "Nf3"},
        {kStartFen.data(), "e2e4", "e4"},
        {kEnPassant, "e5d6", "exd6"},
        {kKiwipete, "e5f7", "Nxf7"},
        {kKiwipete, "e2a6", "Bxa6"},
        {kKiwipete, "d5e6", "dxe6"},
        {kTwoKnights, "b1d2", "Nbd2"},
        {kTwoKnights, "f3d2", "Nfd2"},
        {kTwoKnights, "f3e5", "Ne5"},
        {kTwoRooks, "a1a3", "R1a3"},
        {kTwoRooks, "a5a3", "R5a3"},
        {kThreeQueens, "a1b2", "Qa1b2"},
        {kThreeQueens, "a3b2", "Q3b2"},
        {kThreeQueens, "c1b2", "Qcb2"},
        {kPinnedKnight, "f2d3", "Nd3"},
        {kPromotion, "e7e8q", "e8=Q"},
        {kPromotion, "e7e8n", "e8=N"},
        {"1k6/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
        {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8q", "exd8=Q+"},
        {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8r", "exd8=R+"},
        {kCastling, "e1g1", "O-O"},
        {kCastling, "e1c1", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
        {kFoolsMate, "d8h4", "Qh4#"},
    };
    for (const Case& c : cases) {
        const Position pos = san_position(c.fen);
        EXPECT_EQ(to_san(pos, uci(pos, c.uci)), c.san) << c.fen << " " << c.uci;
    }
    // A move that is not legal has no SAN.
    EXPECT_EQ(to_san(Position::start(), Move{12, 36}), "");
    // A from square of 200 is off the board and is answered the same way.
    EXPECT_EQ(to_san(Position::start(), Move{200, 36}), "");
}

// Every legal move of the tricky positions, and of the positions one move later, written and
// read back, gives the same move; the texts of one position are all different.
TEST(San, WriteThenReadGivesTheSameMove) {
    // The last two FENs crowd the board with queens or put pawns one step from promotion beside
    // capturable pieces, to stress disambiguation and promotion SAN.
    const char* fens[] = {
        kStartFen.data(),
        kKiwipete,
        kEnPassant,
        kTwoKnights,
        kTwoRooks,
        kThreeQueens,
        kPinnedKnight,
        kPromotion,
        kCastling,
        kFoolsMate,
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    };
    for (const char* fen : fens) {
        const Position root = san_position(fen);
        for (const Move first : legal_moves(root)) {
            // Each first move's child is checked, and the root once per first move, so the root's
            // texts are checked many times over.
            for (const Position& pos : {root, play(root, first)}) {
                std::set<std::string> seen;
                for (const Move m : legal_moves(pos)) {
                    const std::string san = to_san(pos, m);
                    // A text already in seen means two legal moves were written alike.
                    EXPECT_TRUE(seen.insert(san).second) << fen << " " << san;
                    const auto back = parse_san(pos, san);
                    ASSERT_TRUE(back.ok()) << to_fen(pos) << " " << san << ": " << back.error();
                    EXPECT_EQ(*back, m) << to_fen(pos) << " " << san;
                }
            }
        }
    }
}

TEST(San, AcceptsRelaxedForms) {
    struct Case {
        const char* fen;
        const char* san;
        const char* uci;
    };
    // parse_san ignores check, mate and annotation marks even when they are false (Nf3# from the
    // start), and takes zeros for castling, extra disambiguation, an e.p. suffix with or without a
    // blank, a pawn capture without the x and a promotion without =.
    const Case cases[] = {
        {kStartFen.data(), "Nf3+", "g1f3"},
        {kStartFen.data(), "Nf3#", "g1f3"},
        {kStartFen.data(), "e4!?", "e2e4"},
        {kStartFen.data(), "e4??", "e2e4"},
        {kStartFen.data(), "Nf3!", "g1f3"},
        {kStartFen.data(), "Ng1f3", "g1f3"},
        {kStartFen.data(), "Ngf3", "g1f3"},
        {kStartFen.data(), "N1f3", "g1f3"},
        {kCastling, "0-0", "e1g1"},
        {kCastling, "0-0-0", "e1c1"},
        {kCastling, "O-O+", "e1g1"},
        {kFoolsMate, "Qh4", "d8h4"},
        {kFoolsMate, "Qh4+", "d8h4"},
        {kFoolsMate, "Qh4#!", "d8h4"},
        {kEnPassant, "exd6 e.p.", "e5d6"},
        {kEnPassant, "exd6e.p.", "e5d6"},
        {kEnPassant, "exd6 e.p.+", "e5d6"},
        {kEnPassant, "ed6", "e5d6"},
        {kPromotion, "e8Q", "e7e8q"},
        {kPromotion, "e8=N", "e7e8n"},
        {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8Q+", "e7d8q"},
        {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8=B", "e7d8b"},
        {kKiwipete, "Nf7", "e5f7"},  // capture without its 'x'
    };
    for (const Case& c : cases) {
        const Position pos = san_position(c.fen);
        const auto m = parse_san(pos, c.san);
        ASSERT_TRUE(m.ok()) << c.fen << " " << c.san << ": " << m.error();
        EXPECT_EQ(to_uci(*m), c.uci) << c.fen << " " << c.san;
    }
}

TEST(San, RejectsAmbiguousIllegalAndMalformedMoves) {
    struct Case {
        const char* name;
        const char* fen;
        const char* san;
    };
    // Beyond illegal and ambiguous moves, parse_san refuses spellings the PGN reader below
    // accepts: lower-case letters, a P for pawns, long algebraic and hyphenated forms, a bare e8
    // for promotion, and castling with mixed O and 0.
    const Case cases[] = {
        {"ambiguous knights", kTwoKnights, "Nd2"},
        {"ambiguous rooks", kTwoRooks, "Ra3"},
        {"ambiguous queens by file", kThreeQueens, "Qab2"},
        {"ambiguous queens by rank", kThreeQueens, "Q1b2"},
        {"ambiguous queens", kThreeQueens, "Qb2"},
        {"pinned knight", kPinnedKnight, "Nbd3"},
        {"no piece reaches", kStartFen.data(), "Nf4"},
        {"pawn too far", kStartFen.data(), "e5"},
        {"blocked king", kStartFen.data(), "Ke2"},
        {"castling through pieces", kStartFen.data(), "O-O"},
        {"castling through check", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O"},
        {"king into check", "4k3/8/8/8/8/8/5r2/4K3 w - - 0 1", "Kd2"},
        {"king beside king", "8/8/8/8/8/2k5/8/K7 w - - 0 1", "Kb2"},
        {"capture of nothing", kStartFen.data(), "Nxf3"},
        {"pawn capture of nothing", kStartFen.data(), "exd3"},
        {"pawn straight onto a piece", "4k3/8/8/8/4p3/8/4P3/4K3 w - - 0 1", "e4"},
        {"promotion missing", kPromotion, "e8"},
        {"promotion to a king", kPromotion, "e8=K"},
        {"promotion to a pawn", kPromotion, "e8=P"},
        {"promotion before the last rank", kStartFen.data(), "e4=Q"},
        {"lower-case promotion", kPromotion, "e8=q"},
        {"en passant that is not", kKiwipete, "dxe6 e.p."},
        {"own piece on the destination", kStartFen.data(), "Nd2"},
        {"empty", kStartFen.data(), ""},
        {"only marks", kStartFen.data(), "+!"},
        {"null move", kStartFen.data(), "--"},
        {"no rank", kStartFen.data(), "Nf"},
        {"off the board", kStartFen.data(), "e9"},
        {"unknown piece", kStartFen.data(), "Zf3"},
        {"pawn letter", kStartFen.data(), "Pe4"},
        {"lower-case piece", kStartFen.data(), "nf3"},
        {"long algebraic", kStartFen.data(), "e2e4"},
        {"hyphenated", kStartFen.data(), "Ng1-f3"},
        {"trailing blank", kStartFen.data(), "e4 "},
        {"pawn capture on its own file", kStartFen.data(), "exe3"},
        {"pawn capture two files away", kEnPassant, "cxe6"},
        {"castling with mixed letters", kCastling, "O-0"},
    };
    for (const Case& c : cases) {
        const auto m = parse_san(san_position(c.fen), c.san);
        // to_uci is only called when a move was wrongly accepted, to show which one.
        EXPECT_FALSE(m.ok()) << c.name << ": read as " << (m.ok() ? to_uci(*m) : "");
        if (!m.ok()) {
            EXPECT_FALSE(m.error().empty());
        }
    }
}

TEST(San, PgnMoveReadsTheSpellingsOfPgnFiles) {
    constexpr const char* kCapturePromotion = "3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1";
    // The b2 pawn and the d2 bishop both reach the c3 knight, so a lower-case b must choose
    // between them; kBishopOnly removes the pawn, and then bxc3 falls to the bishop.
    constexpr const char* kPawnOrBishop = "4k3/8/8/8/8/2n5/1P1B4/4K3 w - - 0 1";
    constexpr const char* kBishopOnly = "4k3/8/8/8/8/2n5/3B4/4K3 w - - 0 1";
    // With the queen on d1 and the rook on a1, lower-case q, r and k and the letters D and T must
    // each find their own piece.
    constexpr const char* kQueenAndRook = "4k3/8/8/8/8/8/8/R2QK3 w - - 0 1";
    struct Case {
        const char* fen;
        const char* text;
        const char* uci;
    };
    // This reader also takes UCI and hyphenated long forms, colon captures, file-to-file pawn
    // captures, the suffixes ch and ep, lower-case piece letters, S, D, T and L for knight, queen,
    // rook and bishop, P as a knight on promotion, and the king moved onto its rook or two squares
    // for castling.
    const Case cases[] = {
        {kStartFen.data(), "Nf3", "g1f3"},  // SAN as parse_san reads it
        {kStartFen.data(), "e2-e4", "e2e4"},
        {kStartFen.data(), "e2e4", "e2e4"},
        {kStartFen.data(), "g1f3", "g1f3"},  // a whole from square names any piece
        {kStartFen.data(), "Ng1-f3", "g1f3"},
        {kStartFen.data(), "Ng1xf3+!", "g1f3"},
        {kStartFen.data(), "Nxf3", "g1f3"},  // a capture sign on a move that captures nothing
        {kStartFen.data(), "N-f3", "g1f3"},
        {kStartFen.data(), "nf3", "g1f3"},
        {kStartFen.data(), "Sf3", "g1f3"},
        {kStartFen.data(), "Pf3", "g1f3"},  // pgn-extract's 'P' is a knight where one fits
        {kStartFen.data(), "Pe4", "e2e4"},
        {kStartFen.data(), "Pe2-e4", "e2e4"},
        {kEnPassant, "e5xd6", "e5d6"},
        {kEnPassant, "e5-d6", "e5d6"},
        {kEnPassant, "e5:d6", "e5d6"},
        {kEnPassant, "e:d6", "e5d6"},
        {kEnPassant, "exd", "e5d6"},
        {kEnPassant, "ed", "e5d6"},
        {kEnPassant, "exd6ep", "e5d6"},
        {kEnPassant, "exd6e.p.", "e5d6"},
        {kStartFen.data(), "Nf3ch", "g1f3"},  // the old sign for check
        {kPromotion, "e8=Qch", "e7e8q"},
        {kCastling, "O-Och", "e1g1"},
        {kPromotion, "e8", "e7e8q"},  // no piece named: a queen
        {kPromotion, "e7-e8", "e7e8q"},
        {kPromotion, "e7-e8=Q", "e7e8q"},
        {kPromotion, "e7e8n", "e7e8n"},
        {kPromotion, "e8=q", "e7e8q"},
        {kPromotion, "e8r", "e7e8r"},
        {kPromotion, "e8=D", "e7e8q"},
        {kPromotion, "e8=T", "e7e8r"},
        {kPromotion, "e8=L", "e7e8b"},
        {kPromotion, "e8S", "e7e8n"},
        {kPromotion, "e8=P", "e7e8n"},
        {kCapturePromotion, "exd8=q", "e7d8q"},
        {kCapturePromotion, "ed8Q", "e7d8q"},
        {kCapturePromotion, "edQ", "e7d8q"},
        {kCapturePromotion, "e7xd8=N", "e7d8n"},
        {kCapturePromotion, "ed", "e7d8q"},
        {kCastling, "o-o", "e1g1"},
        {kCastling, "OO", "e1g1"},
        {kCastling, "O-0", "e1g1"},
        {kCastling, "ooo", "e1c1"},
        {kCastling, "0-0-0+", "e1c1"},
        {kCastling, "e1g1", "e1g1"},
        {kCastling, "e1-h1", "e1g1"},
        {kCastling, "e1a1", "e1c1"},
        {kCastling, "Kh1", "e1g1"},
        {kPawnOrBishop, "bc3", "b2c3"},  // the b-file's pawn first
        {kPawnOrBishop, "Bc3", "d2c3"},
        {kBishopOnly, "bxc3", "d2c3"},
        {kBishopOnly, "Lxc3", "d2c3"},
        {kQueenAndRook, "qd3", "d1d3"},
        {kQueenAndRook, "Dd3", "d1d3"},
        {kQueenAndRook, "ra5", "a1a5"},
        {kQueenAndRook, "Ta5", "a1a5"},
        {kQueenAndRook, "kf2", "e1f2"},
    };
    for (const Case& c : cases) {
        const auto m = parse_pgn_move(san_position(c.fen), c.text);
        ASSERT_TRUE(m.ok()) << c.fen << " " << c.text << ": " << m.error();
        EXPECT_EQ(to_uci(*m), c.uci) << c.fen << " " << c.text;
    }
}

TEST(San, PgnMoveRejectsWhatNamesNoSingleMove) {
    struct Case {
        const char* name;
        const char* fen;
        const char* text;
    };
    // xd5 is refused because both the c4 and e4 pawns can take on d5, and e1g1 from the start is
    // refused because castling is blocked there.
    const Case cases[] = {
        {"ambiguous knights", kTwoKnights, "N-d2"},
        {"ambiguous pawn captures by files", "4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "xd5"},
        {"no such move", kStartFen.data(), "e2-e5"},
        {"a king's long step without castling", kStartFen.data(), "e1g1"},
        {"an empty square as the from square", kStartFen.data(), "e4e5"},
        {"promotion to a king", kPromotion, "e8=K"},
        {"files alone for a piece", kStartFen.data(), "Ngf"},
        {"castling of four circles", kCastling, "O-O-O-O"},
        {"a null move", kStartFen.data(), "--"},
        {"text after the destination", kStartFen.data(), "e4e"},
        {"unknown letters", kStartFen.data(), "Zf3"},
        {"upper-case file", kStartFen.data(), "E4"},
        {"empty", kStartFen.data(), ""},
        {"only marks", kStartFen.data(), "!?+"},
    };
    for (const Case& c : cases) {
        const auto m = parse_pgn_move(san_position(c.fen), c.text);
        EXPECT_FALSE(m.ok()) << c.name << ": read as " << (m.ok() ? to_uci(*m) : "");
    }
    // Long hostile text is refused in one pass.
    const Position start = Position::start();
    // Each unit is repeated to at least 200000 characters, "e.p." for instance 50000 times, and
    // every such text must be refused.
    for (const std::string_view unit : {"O", "e2", "-", "ep", "e.p.", "x", "=", "!"}) {
        std::string text;
        while (text.size() < 200000) text += unit;
        EXPECT_FALSE(parse_pgn_move(start, text).ok()) << unit;
    }
}

}  // namespace
}  // namespace corvane::chess
