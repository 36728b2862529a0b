/*
 * Tests the position-setup page: writing FEN from its square-to-piece map, loading FEN, its zone
 * maps, piece image order, the opening catalogue, and how the app handles setup messages. Pure
 * tests call the page and catalogue functions directly. The SetupUpdate fixture boots an app and
 * routes every setup message through app.update, then inspects app.setup_page and app.game. Drags
 * take two steps: a release returns a drop-zone query effect carrying a follow-up message, and the
 * tests send that follow-up themselves with the zones they choose. Tests that Apply open the page
 * first with msg::OpenSetupPage.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chess/fen.h"
#include "chess/san.h"
#include "openings/setup_catalogue.h"
#include "openings/setup_page.h"
#include "settings/settings_enums.h"
#include "update/openings/setup_update.h"

namespace corvane {
namespace {

// Square index is rank * 8 + file, so a1 is 0, h1 is 7, e1 is 4 and d8 is 7 * 8 + 3 = 59; the name
// must be a lowercase file then a rank digit, and nothing is checked.
constexpr std::uint8_t setup_square(const char* name) { return static_cast<std::uint8_t>((name[1] - '1') * 8 + (name[0] - 'a')); }

// Starts from build() so the zone maps are filled, then swaps in the pieces; side 0 is White and 1
// is Black, as the "b" in the FEN cases shows.
SetupPage page_with(std::map<std::uint8_t, SetupPiece> pieces, std::uint8_t side = 0) {
    SetupPage page = SetupPage::build();
    page.pieces = std::move(pieces);
    page.side_to_move = side;
    return page;
}

// SetupPiece is {kind, colour}; in these tests kind 0 is a pawn, 1 a knight, 3 a rook and 5 a
// king, and colour 0 is White and 1 is Black.
constexpr SetupPiece kWhiteKing{5, 0}, kWhiteRook{3, 0}, kWhiteKnight{1, 0}, kBlackKing{5, 1}, kBlackRook{3, 1},
    kBlackKnight{1, 1}, kWhitePawn{0, 0};

// Castling comes only from a king on its home square plus a rook of its own colour in a corner;
// pieces standing between them do not matter. En passant is always "-" and the clocks are always
// "0 1".
TEST(SetupFen, WritesPlacementSideAndCastlingFromTheSquares) {
    SetupPage start = SetupPage::build();
    SetupPage no_h1_rook = start;
    no_h1_rook.pieces.erase(setup_square("h1"));
    struct Case {
        const char* what;
        SetupPage page;
        std::string fen;
    };
    const std::vector<Case> cases = {
        {"empty board", page_with({}), "8/8/8/8/8/8/8/8 w - - 0 1"},
        {"start position", start, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"rook gone from h1", no_h1_rook, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w Qkq - 0 1"},
        {"pieces between king and rook still castle",
         page_with({{setup_square("e1"), kWhiteKing}, {setup_square("f1"), kWhiteKnight}, {setup_square("h1"), kWhiteRook}, {setup_square("e8"), kBlackKing}}),
         "4k3/8/8/8/8/8/8/4KN1R w K - 0 1"},
        {"black rooks, black to move, a count at a rank's end",
         page_with({{setup_square("a8"), kBlackRook},
                    {setup_square("e8"), kBlackKing},
                    {setup_square("h8"), kBlackRook},
                    {setup_square("d4"), kWhitePawn},
                    {setup_square("g1"), kWhiteKing}},
                   1),
         "r3k2r/8/8/8/3P4/8/8/6K1 b kq - 0 1"},
        {"a rook of the wrong colour gives nothing",
         page_with({{setup_square("e1"), kWhiteKing}, {setup_square("h1"), kBlackRook}, {setup_square("a1"), kBlackKnight}}),
         "8/8/8/8/8/8/8/n3K2r w - - 0 1"},
    };
    // Each case carries its label, so a failure names the case that broke.
    for (const Case& c : cases) EXPECT_EQ(setup_fen(c.page), c.fen) << c.what;
}

TEST(SetupPageRecord, LoadFenTakesValidPositionsAndEmptiesTheBoardOtherwise) {
    SetupPage page = SetupPage::build();
    page.loaded_notation = "1. e4";
    // Loading a legal FEN takes its pieces and side to move but leaves loaded_notation as it was.
    page.load_fen("4k3/8/8/8/8/8/8/4K2R b K - 0 1");
    EXPECT_EQ(page.pieces, (std::map<std::uint8_t, SetupPiece>{
                               {setup_square("e1"), kWhiteKing}, {setup_square("h1"), kWhiteRook}, {setup_square("e8"), kBlackKing}}));
    EXPECT_EQ(page.side_to_move, 1);
    EXPECT_EQ(page.loaded_notation, "1. e4");

    page.load_fen("8/8/8/8/8/8/8/8 w - - 0 1");  // no kings: rejected by the rules library
    EXPECT_TRUE(page.pieces.empty());
    // A rejected FEN empties the board but keeps the side to move, still 1 from the previous load.
    EXPECT_EQ(page.side_to_move, 1);

    page.selected_color = kSetupEraser;
    page.flipped = true;
    // reset returns to the start position and clears the notation, but keeps the flip and the
    // selected colour.
    page.reset();
    EXPECT_EQ(setup_fen(page), chess::kStartFen);
    EXPECT_TRUE(page.loaded_notation.empty());
    EXPECT_TRUE(page.flipped);
    EXPECT_EQ(page.selected_color, kSetupEraser);
}

TEST(SetupPageRecord, EverySquareHasItsOwnZone) {
    const SetupPage page = SetupPage::build();
    ASSERT_EQ(page.zone_of_square.size(), 64u);
    ASSERT_EQ(page.square_of_zone.size(), 64u);
    // Both maps hold 64 entries and every zone maps back to its square, so the two maps invert
    // each other and no two squares share a zone.
    for (const auto& [square, zone] : page.zone_of_square) EXPECT_EQ(page.square_of_zone.at(zone), square);
}

TEST(SetupPageRecord, PieceImageIndexFollowsTheImageOrder) {
    // Tuples are (kind, colour, image index). The images do not follow kind order: the rook (kind
    // 3) comes at 1, before the knight at 2, and Black is offset by 6, so the black king is 5 + 6
    // = 11.
    const std::vector<std::tuple<int, int, int>> cases = {{0, 0, 0}, {3, 0, 1}, {1, 0, 2}, {2, 0, 3}, {4, 0, 4},
                                                          {5, 0, 5}, {0, 1, 6}, {1, 1, 8}, {3, 1, 7}, {5, 1, 11}};
    for (const auto& [kind, color, index] : cases)
        EXPECT_EQ(piece_image_index(std::uint8_t(kind), std::uint8_t(color)), index) << kind << "/" << color;
}

TEST(SetupCatalogue, FamiliesFollowTheOpeningFilterAndEveryLineIsLegal) {
    const auto families = setup_families();
    // There are 55 families, and family i carries the name of OpeningFilter value i.
    ASSERT_EQ(families.size(), 55u);
    for (std::size_t i = 0; i < families.size(); ++i)
        EXPECT_EQ(families[i].name, name(static_cast<OpeningFilter>(i))) << i;

    // A typo in a line would be skipped silently at load time; here it fails.
    const auto check_line = [](std::string_view what, std::string_view line) {
        // Each line is split on single spaces and played from the start position, one SAN word at
        // a time. A failing ASSERT returns only from this lambda, so the remaining lines are still
        // checked.
        chess::Position position = chess::Position::start();
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string_view::npos) end = line.size();
            const auto word = line.substr(start, end - start);
            const auto move = chess::parse_san(position, word);
            ASSERT_TRUE(move) << what << ": " << word;
            position.make_move(*move);
            start = end + 1;
        }
    };
    for (const auto& family : families) check_line(family.name, family.line);
    for (const auto& variation : setup_variations()) check_line(variation.name, variation.line);

    // Every variation offered exists, and each name appears once.
    std::set<std::string_view> names;
    // insert(...).second is false for a name already seen, which flags a duplicate.
    for (const auto& variation : setup_variations()) EXPECT_TRUE(names.insert(variation.name).second) << variation.name;
    for (const auto& family : families) {
        // Each variation a family lists must match one of the names collected above.
        for (const auto variation : family.variations) EXPECT_TRUE(names.count(variation)) << variation;
    }
}

TEST(SetupCatalogue, NotationNumbersTheMovesAndFenSkipsIllegalWords) {
    EXPECT_EQ(numbered_notation("e4 c5 Nf3 d6"), "1. e4 c5 2. Nf3 d6");
    EXPECT_EQ(numbered_notation("d4 Nf6 Bg5"), "1. d4 Nf6 2. Bg5");
    EXPECT_EQ(numbered_notation(""), "");
    // The illegal "Ke3" is skipped and play goes on. Unlike setup_fen, this FEN keeps the en
    // passant square c6 and the full-move number 2.
    EXPECT_EQ(fen_after_line("e4 Ke3 c5"), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2");
    // An unknown variation falls back to the family's own line, "e4 c5" for family 1.
    EXPECT_EQ(setup_line(1, "Nonexistent"), "e4 c5");
    EXPECT_EQ(setup_line(2, "Dragon"), setup_line(1, "Dragon"));  // a matching name ignores the family
}

class SetupUpdate : public ::testing::Test {
protected:
    // Wraps each setup message in msg::SetupPage and returns the Task the update produced.
    Task send(SetupMessage message) { return app.update(msg::SetupPage{std::move(message)}); }

    // Declared before app, so it is constructed before the app is booted.
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
};

TEST_F(SetupUpdate, ClicksPlaceTheSelectedPieceOrEraseAndClearTheNotation) {
    send(setup::Clear{});
    // PickPiece{4, 1} selects a black piece that the later comment calls a queen; clicks then
    // place the selection.
    send(setup::PickPiece{4, 1});
    app.setup_page.loaded_notation = "1. e4";
    send(setup::ClickSquare{setup_square("d8")});
    EXPECT_EQ(app.setup_page.pieces, (std::map<std::uint8_t, SetupPiece>{{setup_square("d8"), SetupPiece{4, 1}}}));
    // Any edit of the board drops the loaded notation.
    EXPECT_TRUE(app.setup_page.loaded_notation.empty());

    send(setup::PickPiece{0, 0});
    send(setup::ClickSquare{setup_square("d8")});  // replaces the queen
    EXPECT_EQ(app.setup_page.pieces.at(setup_square("d8")), kWhitePawn);

    // An eraser colour makes clicks remove pieces; the kind is ignored.
    send(setup::PickPiece{0, kSetupEraser});
    send(setup::ClickSquare{setup_square("d8")});
    send(setup::ClickSquare{setup_square("a1")});  // erasing an empty square is harmless
    EXPECT_TRUE(app.setup_page.pieces.empty());
}

TEST_F(SetupUpdate, BoardDragsMoveRemoveOrKeepThePiece) {
    SetupPage& page = app.setup_page;
    const auto zone = [&page](const char* square) { return page.zone_of_square.at(setup_square(square)); };
    // The booted app's setup page holds the start position, so a white knight stands on g1.
    const SetupPiece knight = page.pieces.at(setup_square("g1"));

    // A release only asks where it landed: the query carries the origin square and an empty zone
    // list for the effect to fill.
    EXPECT_EQ(send(setup::BoardPieceReleased{setup_square("g1"), 300, 400, {}}),
              Task::of(effect::SetupDropZoneQuery{300, 400, setup::BoardDropZonesFound{setup_square("g1"), {}}}));

    send(setup::BoardDropZonesFound{setup_square("g1"), {zone("e2")}});  // onto a pawn: replaces it
    EXPECT_FALSE(page.pieces.contains(setup_square("g1")));
    EXPECT_EQ(page.pieces.at(setup_square("e2")), knight);

    send(setup::BoardDropZonesFound{setup_square("e2"), {zone("e2")}});  // onto its own square
    EXPECT_EQ(page.pieces.at(setup_square("e2")), knight);

    const auto before = page.pieces;
    // A zone that names no square leaves the board unchanged; it does not count as a drop off the
    // board.
    send(setup::BoardDropZonesFound{setup_square("e2"), {"not-a-square"}});
    EXPECT_EQ(page.pieces, before);

    page.loaded_notation = "1. e4";
    // An empty zone list means off the board, so the piece is removed and the notation cleared.
    send(setup::BoardDropZonesFound{setup_square("e2"), {}});  // dropped off the board
    EXPECT_FALSE(page.pieces.contains(setup_square("e2")));
    // 32 start pieces, minus the e2 pawn the knight replaced, minus the knight itself, leaves 30.
    EXPECT_EQ(page.pieces.size(), 30u);
    EXPECT_TRUE(page.loaded_notation.empty());
}

TEST_F(SetupUpdate, PaletteDragsPlaceAndAlwaysSelectThePiece) {
    SetupPage& page = app.setup_page;
    send(setup::Clear{});
    EXPECT_EQ(send(setup::PalettePieceReleased{1, 1, 10, 20, {}}),
              Task::of(effect::SetupDropZoneQuery{10, 20, setup::PaletteDropZonesFound{1, 1, {}}}));

    // A palette drop off the board places nothing but still selects kind 1, colour 1, which the
    // click on c6 then uses.
    send(setup::PaletteDropZonesFound{1, 1, {}});  // dropped off the board
    EXPECT_TRUE(page.pieces.empty());
    EXPECT_EQ(page.selected_kind, 1);
    EXPECT_EQ(page.selected_color, 1);
    send(setup::ClickSquare{setup_square("c6")});
    EXPECT_EQ(page.pieces.at(setup_square("c6")), kBlackKnight);

    // Among the zones, the one naming a square is used and "outer" is ignored; the white king
    // replaces the knight on c6.
    send(setup::PaletteDropZonesFound{5, 0, {page.zone_of_square.at(setup_square("c6")), "outer"}});
    EXPECT_EQ(page.pieces.at(setup_square("c6")), kWhiteKing);
}

TEST_F(SetupUpdate, LoadSetupShowsTheCatalogueLine) {
    SetupPage& page = app.setup_page;
    send(setup::SelectVariation{"Dragon"});
    send(setup::SelectDefense{1});
    // Choosing a defence resets the variation to "Any", so the earlier "Dragon" pick is lost.
    EXPECT_EQ(page.variation, "Any");
    send(setup::LoadSetup{});
    EXPECT_EQ(page.loaded_notation, "1. e4 c5");
    // The setup page keeps only placement, side and castling: no en passant square, and clocks "0
    // 1", unlike fen_after_line.
    EXPECT_EQ(setup_fen(page), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");

    send(setup::SelectVariation{"Moscow"});
    send(setup::LoadSetup{});
    EXPECT_EQ(page.loaded_notation, "1. e4 c5 2. Nf3 d6 3. Bb5+");
    // The Moscow line has five plies, so Black is to move.
    EXPECT_EQ(page.side_to_move, 1);

    send(setup::SelectVariation{"Kalashnikov"});
    send(setup::LoadSetup{});
    const SetupPage kalashnikov = page;
    send(setup::SelectVariation{"Pelikan"});
    send(setup::LoadSetup{});
    // Kalashnikov and Pelikan load the same pieces and notation.
    EXPECT_EQ(page.pieces, kalashnikov.pieces);
    EXPECT_EQ(page.loaded_notation, kalashnikov.loaded_notation);

    send(setup::SelectDefense{0});
    send(setup::LoadSetup{});
    // Defence 0 loads the start position with no notation.
    EXPECT_EQ(setup_fen(page), chess::kStartFen);
    EXPECT_TRUE(page.loaded_notation.empty());
}

TEST_F(SetupUpdate, ApplyAfterLoadSetupPlaysTheLineInAnalysis) {
    app.update(msg::OpenSetupPage{});
    send(setup::SelectDefense{4});  // ItalianGame: e4 e5 Nf3 Nc6 Bc4
    send(setup::LoadSetup{});
    app.game.white_name = "Anna (2000)";
    app.game.black_name = "Ben";
    app.game.game_result_text = "0-1";
    // The loaded line is untouched, so Apply replays it in Analysis mode rather than setting a
    // bare FEN.
    send(setup::Apply{});
    EXPECT_FALSE(app.setup_page_open);
    EXPECT_EQ(app.board_mode, BoardMode::Analysis);
    // A new game: no players or result of the last one.
    EXPECT_EQ(app.game.white_name, "White Player");
    EXPECT_EQ(app.game.black_name, "Black Player");
    EXPECT_EQ(app.game.game_result_text, "*");
    EXPECT_EQ(app.library.paste_text, "1. e4 e5 2. Nf3 Nc6 3. Bc4");
    // The game waits at its start with its five moves ready to step through.
    EXPECT_EQ(app.game.history.size(), 1u);
    EXPECT_EQ(app.game.san_moves_redo.size(), 5u);
    // Stepping to move 5 reaches the position after Bc4; three non-pawn moves leave the half-move
    // clock at 3 and the full-move number at 3.
    app.update(msg::GoToMove{5});
    EXPECT_EQ(chess::to_fen(app.game.board), "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3");
}

TEST_F(SetupUpdate, ApplyAfterAHandEditSetsTheBareFenAsANewGame) {
    app.update(msg::OpenSetupPage{});
    send(setup::SelectDefense{1});
    send(setup::LoadSetup{});
    send(setup::PickPiece{0, kSetupEraser});
    // Erasing the a2 pawn counts as a hand edit and clears the loaded notation, so Apply sets the
    // bare FEN instead of replaying the line.
    send(setup::ClickSquare{setup_square("a2")});
    const BoardMode mode = app.board_mode;
    app.game.move_labels[1] = "!";
    app.game.eval_history = {0.0f, 1.5f};
    app.game.white_name = "Anna (2000)";
    app.game.black_name = "Ben";
    app.game.game_result_text = "0-1";
    send(setup::Apply{});
    EXPECT_FALSE(app.setup_page_open);
    EXPECT_EQ(app.game.white_name, "White Player");
    EXPECT_EQ(app.game.black_name, "Black Player");
    EXPECT_EQ(app.game.game_result_text, "*");
    EXPECT_EQ(chess::to_fen(app.game.board), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/1PPP1PPP/RNBQKBNR w KQkq - 0 1");
    // The new game holds a single position, the evaluations reset to one zero, and the labels and
    // SAN moves are cleared.
    EXPECT_EQ(app.game.history, std::vector<Position>{app.game.board});
    EXPECT_EQ(app.game.eval_history, std::vector<float>{0.0f});
    EXPECT_TRUE(app.game.san_moves.empty());
    EXPECT_TRUE(app.game.move_labels.empty());
    // Unlike a replayed line, a bare FEN leaves the board mode as it was.
    EXPECT_EQ(app.board_mode, mode);
}

TEST_F(SetupUpdate, ApplyWithAnIllegalPositionChangesNothing) {
    app.update(msg::OpenSetupPage{});
    const Position board = app.game.board;
    const auto history = app.game.history;
    send(setup::Clear{});
    // An illegal position makes Apply return no task, keep the page open and record the reason in
    // problem.
    EXPECT_EQ(send(setup::Apply{}), Task::none());
    EXPECT_TRUE(app.setup_page_open);
    EXPECT_EQ(app.game.board, board);
    EXPECT_EQ(app.game.history, history);
    EXPECT_EQ(app.setup_page.problem, "This position cannot be set up: White has 0 kings, not one.");

    // Two white kings are rejected as well; Cancel then closes without change.
    send(setup::PickPiece{5, 0});
    send(setup::ClickSquare{setup_square("e1")});
    // The selection stays in place after a click, so this puts a second white king on e3.
    send(setup::ClickSquare{setup_square("e3")});
    send(setup::PickPiece{5, 1});
    // Any new message after a refusal clears the problem text, even one that only picks a piece.
    EXPECT_EQ(app.setup_page.problem, "") << "a change ends the refusal";
    send(setup::ClickSquare{setup_square("e8")});
    EXPECT_EQ(send(setup::Apply{}), Task::none());
    EXPECT_TRUE(app.setup_page_open);
    EXPECT_EQ(app.setup_page.problem, "This position cannot be set up: White has 2 kings, not one.");

    // The side not to move stands in check: White to move, a white rook on e-file facing the black king.
    send(setup::PickPiece{2, kSetupEraser});
    send(setup::ClickSquare{setup_square("e3")});
    send(setup::PickPiece{3, 0});
    send(setup::ClickSquare{setup_square("e4")});
    EXPECT_EQ(send(setup::Apply{}), Task::none());
    EXPECT_EQ(app.setup_page.problem, "This position cannot be set up: the side not to move is in check.");
    // Cancel closes the page and leaves the game's board untouched.
    EXPECT_EQ(send(setup::Cancel{}), Task::none());
    EXPECT_FALSE(app.setup_page_open);
    EXPECT_EQ(app.game.board, board);
}

TEST_F(SetupUpdate, OpeningReloadsTheCurrentPositionAndKeepsTheChoices) {
    const auto position = chess::parse_fen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    ASSERT_TRUE(position);
    app.game.history = {Position::start(), *position};
    // The page reloads from the last history entry, not from the board currently shown.
    app.game.board = Position::start();  // the board may show an earlier ply; the last entry counts
    send(setup::ToggleFlip{});
    send(setup::SelectDefense{2});
    send(setup::SelectVariation{"Winawer"});
    send(setup::PickPiece{3, 1});
    app.update(msg::OpenSetupPage{});
    EXPECT_TRUE(app.setup_page_open);
    EXPECT_EQ(setup_fen(app.setup_page), "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    EXPECT_TRUE(app.setup_page.flipped);
    EXPECT_EQ(app.setup_page.defense, 2);
    EXPECT_EQ(app.setup_page.variation, "Winawer");
    // Reopening the page keeps the flip, the defence, the variation and the selected kind.
    EXPECT_EQ(app.setup_page.selected_kind, 3);

    // With an empty history, the page falls back to the board itself.
    app.game.history.clear();
    app.game.board = *position;
    app.update(msg::OpenSetupPage{});
    EXPECT_EQ(setup_fen(app.setup_page), "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
}

}  // namespace
}  // namespace corvane
