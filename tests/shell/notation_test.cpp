// Move and position texts: SAN with translated letters, FEN, UCI.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "board/notation.h"
#include "settings/translations.h"

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "support/chess_fixtures.h"
#include "support/temp_home.h"

#include <filesystem>

namespace corvane {
namespace {

namespace fs = std::filesystem;
using chess::Color;
using chess::PieceKind;

using testing::position;

// Runs with the shipped translation files in the working directory, as the
// program does.
class Notation : public ::testing::Test {
protected:
    // The copy goes into home_.work() before each test body reads any translated letter.
    void SetUp() override {
        fs::copy(fs::path(CORVANE_SOURCE_DIR) / "resources" / "translations", home_.work() / "translations",
                 fs::copy_options::recursive);
    }

    testing::TempHome home_;
};

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// One row per SAN rule: the position, the move in UCI, and its expected English and French texts.
struct SanCase {
    const char* rule;
    const char* fen;
    const char* uci;
    const char* english;
    const char* french;
};

// French changes only piece letters here: knight C, queen D, rook T, king R. Castling uses zeros,
// and en passant gains an e.p. suffix before any check mark. A fifth character is written as a
// promotion on any pawn move or piece capture but dropped on a quiet piece move.
TEST_F(Notation, MoveSanInEnglishAndFrench) {
    const SanCase cases[] = {
        {"pawn push", kStart, "e2e4", "e4", "e4"},
        {"knight move", kStart, "g1f3", "Nf3", "Cf3"},
        {"castling giving check has no mark", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "0-0", "0-0"},
        {"queen-side castling", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", "0-0-0", "0-0-0"},
        {"file disambiguates", "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2", "Cbd2"},
        {"rank disambiguates", "4k3/8/8/8/8/1N6/8/1N2K3 w - - 0 1", "b1d2", "N1d2", "C1d2"},
        {"file disambiguates a capture", "4k3/8/8/8/8/5N2/3n4/1N2K3 w - - 0 1", "b1d2", "Nbxd2", "Cbxd2"},
        {"rank disambiguates a capture", "4k3/8/8/8/8/1N6/3n4/1N2K3 w - - 0 1", "b1d2", "N1xd2", "C1xd2"},
        {"three knights need the square", "4k3/8/8/8/8/1N6/8/1N2KN2 w - - 0 1", "b1d2", "Nb1d2", "Cb1d2"},
        {"unambiguous move needs nothing", "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "f3e5", "Ne5", "Ce5"},
        {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5", "exd5"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6 e.p.", "exd6 e.p."},
        {"promotion", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8q", "e8=Q", "e8=D"},
        {"capturing promotion", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7d8n", "exd8=N", "exd8=C"},
        {"mate", "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 0 1", "f3f7", "Qxf7#", "Dxf7#"},
        {"check", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "a1a8", "Ra8+", "Ta8+"},
        {"pawn push with check", "8/8/8/3k4/8/4P3/8/4K3 w - - 0 1", "e3e4", "e4+", "e4+"},
        {"en passant with check", "8/2k5/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6 e.p.+", "exd6 e.p.+"},
        {"disambiguated move with check", "8/8/8/8/2k5/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2+", "Cbd2+"},
        {"promotion with mate", "k7/4P3/1K6/8/8/8/8/8 w - - 0 1", "e7e8r", "e8=R#", "e8=T#"},
        {"fifth character on any pawn move", kStart, "e2e4q", "e4=Q", "e4=D"},
        {"fifth character ignored on a quiet piece move", kStart, "g1f3q", "Nf3", "Cf3"},
        {"fifth character on a piece capture", "4k3/8/8/8/8/5N2/3n4/1N2K3 w - - 0 1", "b1d2q", "Nbxd2=Q", "Cbxd2=D"},
        {"king move", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1d2", "Kd2", "Rd2"},
        {"black piece", "4k3/8/8/8/8/8/8/1n2K3 b - - 0 1", "b1c3", "Nc3", "Cc3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const chess::Position pos = position(c.fen);
        // value_or turns a refused move into a visible mismatch instead of an exception.
        EXPECT_EQ(move_san(pos, c.uci, testing::source_translations(), Language::English).value_or("<none>"), c.english);
        EXPECT_EQ(move_san(pos, c.uci, testing::source_translations(), Language::French).value_or("<none>"), c.french);
    }
}

TEST_F(Notation, MoveSanRefusesShortTextsAndEmptySquares) {
    const chess::Position start = chess::Position::start();
    EXPECT_FALSE(move_san(start, "e2e", testing::source_translations(), Language::English).has_value());
    EXPECT_FALSE(move_san(start, "", testing::source_translations(), Language::English).has_value());
    // e3 is empty at the start, so no move from it is written.
    EXPECT_FALSE(move_san(start, "e3e4", testing::source_translations(), Language::English).has_value());
    EXPECT_EQ(move_san(start, "g1f3", testing::source_translations(), Language::Chinese).value(), "马f3");
    EXPECT_EQ(move_san(start, "b1c3", testing::source_translations(), Language::Dutch).value(), "Pc3");
}

// On legal moves the English text is standard SAN apart from the castling
// zeros and the en-passant suffix: check that against the rules library over
// every move two plies deep from positions rich in pins, promotions and
// en-passant captures.
TEST_F(Notation, EnglishTextOfLegalMovesIsStandardSan) {
    const char* fens[] = {
        kStart,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "1k6/8/8/8/8/8/8/N1N1N1K1 w - - 0 1",
    };
    int checked = 0;
    for (const char* fen : fens) {
        const chess::Position root = position(fen);
        // The root plus every position one legal move from it; their legal moves make the check
        // two plies deep.
        std::vector<chess::Position> positions{root};
        for (chess::Move m : chess::legal_moves(root)) positions.push_back(chess::play(root, m));
        for (const auto& pos : positions) {
            for (chess::Move m : chess::legal_moves(pos)) {
                std::string expected = chess::to_san(pos, m);
                if (expected.starts_with("O-O")) continue;  // written 0-0 here, checked above
                std::string text = move_san(pos, chess::to_uci(m), testing::source_translations(), Language::English).value_or("<none>");
                // Removes the five-character suffix so an en-passant capture compares with plain
                // SAN while any check mark after it stays.
                if (const auto ep = text.find(" e.p."); ep != std::string::npos) text.erase(ep, 5);
                ASSERT_EQ(text, expected) << chess::to_fen(pos) << " " << chess::to_uci(m);
                ++checked;
            }
        }
    }
    // Guards against the loops quietly checking almost nothing.
    EXPECT_GT(checked, 4000);
}

TEST_F(Notation, PieceNameForLetter) {
    // Any letter other than B, N, R or Q, lowercase b, X and empty included, gives the king.
    const std::pair<const char*, const char*> english[] = {
        {"B", "B"}, {"N", "N"}, {"R", "R"}, {"Q", "Q"}, {"K", "K"}, {"b", "K"}, {"X", "K"}, {"", "K"},
    };
    for (const auto& [letter, name] : english)
        EXPECT_EQ(piece_name_for_letter(testing::source_translations(), Language::English, letter), name) << letter;
    // The bishop is F in French and A in Spanish, so names are looked up per language.
    EXPECT_EQ(piece_name_for_letter(testing::source_translations(), Language::French, "B"), "F");
    EXPECT_EQ(piece_name_for_letter(testing::source_translations(), Language::Spanish, "B"), "A");
}

TEST(NotationText, NormalizeFen) {
    // An en-passant square given on the pawn's own square moves behind it: e4 with Black to move
    // becomes e3, d5 with White to move becomes d6. Repeated spaces collapse, and a FEN missing
    // its clock fields stays that short.
    const std::pair<const char*, const char*> cases[] = {
        {"4k3/8/8/8/4P3/8/8/4K3 b - e4 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1"},
        {"4k3/8/8/3p4/8/8/8/4K3 w - d5 0 2", "4k3/8/8/3p4/8/8/8/4K3 w - d6 0 2"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        // Standard squares stay, so the rewrite can be applied twice.
        {"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1"},
        {"4k3/8/8/3p4/8/8/8/4K3 w - d6 0 2", "4k3/8/8/3p4/8/8/8/4K3 w - d6 0 2"},
        {"4k3/8/8/8/4P3/8/8/4K3  b  -  e4 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1"},
        {"4k3/8/8/8/4P3/8/8/4K3 b KQ e4", "4k3/8/8/8/4P3/8/8/4K3 b KQ e3"},
        {"4k3/8/8/8/4P3/8/8/4K3 b -", "4k3/8/8/8/4P3/8/8/4K3 b -"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(normalize_fen(in), out) << in;
}

TEST(NotationText, UciMoveText) {
    const chess::Position pos = position("4k3/4P3/8/8/8/8/p6R/4K3 w - - 0 1");
    const chess::Position black = position("4k3/4P3/8/8/8/8/p6R/4K3 b - - 0 1");
    // Squares run 0 to 63 along ranks from a1: 52 is e7 (4 + 6 × 8) and 60 is e8; None on a
    // promotion writes q.
    EXPECT_EQ(uci_move_text(pos, PieceKind::None, 52, 60), "e7e8q");
    EXPECT_EQ(uci_move_text(pos, PieceKind::Knight, 52, 60), "e7e8n");
    EXPECT_EQ(uci_move_text(pos, PieceKind::Bishop, 52, 60), "e7e8b");
    EXPECT_EQ(uci_move_text(pos, PieceKind::Rook, 52, 60), "e7e8r");
    EXPECT_EQ(uci_move_text(pos, PieceKind::Queen, 52, 60), "e7e8q");
    EXPECT_EQ(uci_move_text(black, PieceKind::Rook, 8, 0), "a2a1r");
    // 15 is h2 and 63 is h8.
    EXPECT_EQ(uci_move_text(pos, PieceKind::Queen, 15, 63), "h2h8");  // a rook never promotes
    // 12 to 28 is e2 to e4: a pawn move that does not promote drops the letter.
    EXPECT_EQ(uci_move_text(chess::Position::start(), PieceKind::Queen, 12, 28), "e2e4");
}

// The move judges read the promotion back from the text written here.
TEST(NotationText, UciMoveTextDecodesToItsPromotion) {
    const chess::Position pos = *chess::parse_fen("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    for (const PieceKind kind :
         {PieceKind::None, PieceKind::Knight, PieceKind::Bishop, PieceKind::Rook, PieceKind::Queen}) {
        // Each written text must decode back to the chosen piece, with None reading back as a
        // queen.
        const auto move = chess::decode_uci(uci_move_text(pos, kind, 52, 60));
        ASSERT_TRUE(move.ok());
        EXPECT_EQ(move->promotion, kind == PieceKind::None ? PieceKind::Queen : kind);
    }
    EXPECT_EQ(chess::decode_uci(uci_move_text(chess::Position::start(), PieceKind::Queen, 12, 28))->promotion,
              PieceKind::None);
}

TEST(NotationText, PieceImage) {
    const PieceKind kinds[] = {PieceKind::Pawn, PieceKind::Knight, PieceKind::Bishop,
                               PieceKind::Rook, PieceKind::Queen,  PieceKind::King};
    // White image indices: pawn 0, rook 1, knight 2, bishop 3, queen 4, king 5; each Black image
    // is six further on.
    const std::size_t white[] = {0, 2, 3, 1, 4, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(piece_image(kinds[i], Color::White), white[i]);
        EXPECT_EQ(piece_image(kinds[i], Color::Black), white[i] + 6);
    }
}

}  // namespace
}  // namespace corvane
