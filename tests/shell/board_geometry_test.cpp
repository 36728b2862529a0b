// Board geometry and what the board shows: square size, orientation,
// hit-testing, legal targets, highlights, material and the player bars.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "views/board_geometry.h"
#include "support/chess_fixtures.h"
#include "views/player_bars.h"

#include "chess/fen.h"

namespace corvane {
namespace {

using chess::Color;
using chess::PieceKind;

using testing::position;
using testing::sq;

// In every case the expected sizes are whole numbers and compare exactly; the two smallest windows
// fall back to the 25 floor.
TEST(BoardSquareSize, LeavesRoomForPanelBarsCoordinatesAndEvalBar) {
    struct Case {
        const char* name;
        float width, height;
        bool coordinates, eval_bar;
        float expected;
    };
    const Case cases[] = {
        {"default window, eval bar, no coordinates", 1010, 680, false, true, 68},
        {"tiny window is floored at 25", 300, 300, false, true, 25},
        {"coordinates take 20 off both sides", 1010, 680, true, true, 66},
        {"wide window: height decides", 3000, 680, true, false, 66},
        {"tall window: width decides", 1010, 3000, true, true, 96},
        {"no size yet", 0, 0, true, true, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board_square_size(c.width, c.height, c.coordinates, c.eval_bar), c.expected) << c.name;
}

// The four calls make a truth table: White is at the bottom exactly when the solver is White and
// the flip is off, or the solver is Black and the flip is on.
TEST(BoardOrientation, BlackSolverTurnsTheBoardAndTheFlipToggleTurnsItBack) {
    EXPECT_TRUE(board_white_at_bottom(chess::Color::White, false));
    EXPECT_FALSE(board_white_at_bottom(chess::Color::Black, false));
    EXPECT_TRUE(board_white_at_bottom(chess::Color::Black, true));
    EXPECT_FALSE(board_white_at_bottom(chess::Color::White, true));

    // The last puzzle's colour acts only in Puzzle mode: elsewhere the Flip
    // box alone tells how the board is drawn.
    App app = testing::start_position_app();
    // A Black solver in Puzzle mode puts Black at the bottom whatever state the Flip box is in.
    app.puzzle.puzzle_solver_color = chess::Color::Black;
    app.board_mode = BoardMode::Puzzle;
    EXPECT_FALSE(board_white_at_bottom(app));
    // In each of the other modes the solver colour stays Black but is ignored, so only flip_board
    // decides.
    for (const BoardMode mode :
         {BoardMode::Analysis, BoardMode::VsEngine, BoardMode::VsPgn, BoardMode::OpeningTrainer}) {
        app.board_mode = mode;
        app.settings_tab.flip_board = false;
        EXPECT_TRUE(board_white_at_bottom(app)) << int(mode);
        app.settings_tab.flip_board = true;
        EXPECT_FALSE(board_white_at_bottom(app)) << int(mode);
    }
}

TEST(BoardOrientation, SquareCentresAndHitTestingAgreeBothWaysRound) {
    const float s = 50;
    // Not flipped: a1 bottom left, h8 top right. Flipped: a1 top right.
    EXPECT_EQ(square_center(sq("a1"), true, s), (BoardPoint{25, 375}));
    EXPECT_EQ(square_center(sq("h8"), true, s), (BoardPoint{375, 25}));
    // Flipped, both axes mirror: a1 lands where h8 sits unflipped.
    EXPECT_EQ(square_center(sq("a1"), false, s), (BoardPoint{375, 25}));
    EXPECT_EQ(square_center(sq("h8"), false, s), (BoardPoint{25, 375}));
    EXPECT_EQ(square_center(sq("e2"), true, s), (BoardPoint{225, 325}));

    // Every square in both orientations must map back from its centre and from its top-left
    // corner, so a square's left and top edges belong to it.
    for (const bool white_at_bottom : {true, false})
        for (int square = 0; square < 64; ++square) {
            const BoardPoint c = square_center(Square(square), white_at_bottom, s);
            EXPECT_EQ(square_at(c.x, c.y, white_at_bottom, s), Square(square));
            const BoardPoint o = square_origin(Square(square), white_at_bottom, s);
            EXPECT_EQ(square_at(o.x, o.y, white_at_bottom, s), Square(square)) << "top-left corner is inside";
        }
    // Just inside the bottom-right corner (x and y in 350..400) is h1 when White is at the bottom.
    EXPECT_EQ(square_at(399.9f, 399.9f, true, s), sq("h1"));
    // The right and bottom edges at 400 are outside the board, as is any negative coordinate.
    EXPECT_EQ(square_at(400, 10, true, s), std::nullopt);
    EXPECT_EQ(square_at(10, 400, true, s), std::nullopt);
    EXPECT_EQ(square_at(-0.5f, 10, true, s), std::nullopt);
}

// A selected pawn gets dots on empty target squares and rings on captures, and the en-passant
// target d6 counts as a capture although it is empty.
TEST(LegalTargets, EmptyTargetsGetDotsCapturesRingsEnPassantARing) {
    // White pawn e5 after ...d7-d5: e6 is a straight advance, d6 an en-passant capture.
    const auto en_passant = position("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    const LegalTargets pawn = legal_targets(en_passant, sq("e5"));
    EXPECT_EQ(pawn.move_dots, std::vector<Square>{sq("e6")});
    EXPECT_EQ(pawn.capture_rings, std::vector<Square>{sq("d6")}) << "f6 is no en-passant square";

    // A knight on e4 reaches 8 squares; the pawn on d6 makes one a ring, which leaves 7 dots.
    const auto knight_takes = position("4k3/8/3p4/8/4N3/8/8/4K3 w - - 0 1");
    const LegalTargets knight = legal_targets(knight_takes, sq("e4"));
    EXPECT_EQ(knight.capture_rings, std::vector<Square>{sq("d6")});
    EXPECT_EQ(knight.move_dots.size(), 7u);

    // Four promotion moves mark their square once.
    const auto promotion = position("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    // Four promotion moves share one target square, and it appears in the list once.
    EXPECT_EQ(legal_targets(promotion, sq("e7")).move_dots, std::vector<Square>{sq("e8")});

    // No selection, an empty square, or a piece of the side not to move each give the empty
    // LegalTargets.
    EXPECT_EQ(legal_targets(en_passant, std::nullopt), LegalTargets{}) << "no selection";
    EXPECT_EQ(legal_targets(en_passant, sq("e4")), LegalTargets{}) << "empty square";
    EXPECT_EQ(legal_targets(en_passant, sq("d5")), LegalTargets{}) << "piece of the side not to move";
}

// highlighted_squares returns a 64-bit mask with bit n set for square index n.
TEST(SquareHighlights, FollowTheModeAndThePuzzleState) {
    App app = testing::start_position_app();
    app.marks.selection = sq("e2");
    app.marks.last_move = MoveSquares{sq("g1"), sq("f3")};
    app.marks.hint_squares.square = sq("d2");
    const std::uint64_t selection = std::uint64_t{1} << sq("e2");
    const std::uint64_t last_move = (std::uint64_t{1} << sq("g1")) | (std::uint64_t{1} << sq("f3"));
    const std::uint64_t hint = std::uint64_t{1} << sq("d2");

    struct Case {
        const char* name;
        BoardMode mode;
        PuzzleState state;
        std::uint64_t expected;
    };
    // Outside Puzzle mode the puzzle state is ignored; in Puzzle mode the hint shows only while
    // solving, and a solved or empty puzzle also drops the last move, which leaves just the
    // selection.
    const Case cases[] = {
        {"analysis: selection and last move, no hint", BoardMode::Analysis, PuzzleState::Solving,
         selection | last_move},
        {"engine game", BoardMode::VsEngine, PuzzleState::Nothing, selection | last_move},
        {"opening trainer", BoardMode::OpeningTrainer, PuzzleState::Solved, selection | last_move},
        {"solving a puzzle: the hint too", BoardMode::Puzzle, PuzzleState::Solving, selection | last_move | hint},
        {"solved puzzle: selection only", BoardMode::Puzzle, PuzzleState::Solved, selection},
        {"no puzzle found: selection only", BoardMode::Puzzle, PuzzleState::Nothing, selection},
    };
    for (const Case& c : cases) {
        app.board_mode = c.mode;
        app.puzzle.puzzle_state = c.state;
        EXPECT_EQ(highlighted_squares(app), c.expected) << c.name;
    }

    app.board_mode = BoardMode::Analysis;
    // With no last move recorded, Analysis mode highlights the selection alone.
    app.marks.last_move.reset();
    EXPECT_EQ(highlighted_squares(app), selection);
}

TEST(AlphaFontGlyphs, LowerCaseOnLightSquaresPlusOnEmptyDarkOnes) {
    // h1 is a light square and a1 a dark one, matching the real board.
    EXPECT_TRUE(is_light_square(sq("h1")));
    EXPECT_FALSE(is_light_square(sq("a1")));
    // The second argument says whether the square is light: the same piece gets the lower-case
    // glyph there and the upper-case one on a dark square. An empty light square gives a space and
    // an empty dark one '+'.
    EXPECT_EQ(alpha_font_glyph(chess::Piece{Color::White, PieceKind::Knight}, true), 'h');
    EXPECT_EQ(alpha_font_glyph(chess::Piece{Color::White, PieceKind::Knight}, false), 'H');
    EXPECT_EQ(alpha_font_glyph(chess::Piece{Color::Black, PieceKind::Queen}, false), 'W');
    EXPECT_EQ(alpha_font_glyph(chess::Piece{Color::Black, PieceKind::Pawn}, true), 'o');
    EXPECT_EQ(alpha_font_glyph(std::nullopt, false), '+');
    EXPECT_EQ(alpha_font_glyph(std::nullopt, true), ' ');
}

TEST(Material, CountsPiecesOnTheBoardAndListsTheMissingOnesQueensFirst) {
    const Material start = count_material(chess::Position::start());
    // Index 0 is White, 1 is Black; the start position gives 8*1 + 2*3 + 2*3 + 2*5 + 9 = 39 each.
    EXPECT_EQ(start.points, (std::array<int, 2>{39, 39}));
    EXPECT_TRUE(start.missing[0].empty() && start.missing[1].empty());

    // White lacks a rook, a knight and two pawns; Black lacks its queen and
    // has three knights (a promotion): nothing counted as missing for those.
    const auto pos = position("r1b1kbnr/pppppppp/1n6/2n5/8/8/PPPPPP2/1NBQKB1R w Kkq - 0 1");
    const Material m = count_material(pos);
    // Missing pieces are listed by kind, queen first down to pawns, with one entry per missing
    // piece.
    EXPECT_EQ(m.missing[0],
              (std::vector<PieceKind>{PieceKind::Rook, PieceKind::Knight, PieceKind::Pawn, PieceKind::Pawn}));
    // Black's third knight does not offset its missing queen; extra pieces are simply not listed.
    EXPECT_EQ(m.missing[1], std::vector<PieceKind>{PieceKind::Queen});
    EXPECT_EQ(m.points[0], 9 + 5 + 6 + 3 + 6);
    // Black: rooks 10, bishops 6, three knights 9, eight pawns 8, giving 33 with no queen.
    EXPECT_EQ(m.points[1], 10 + 6 + 9 + 8);
}

TEST(PlayerBars, NamesIconsCapturesAndLeadFollowModeAndOrientation) {
    App app = testing::start_position_app();
    // White took a knight, Black took a pawn: White leads by 2.
    app.puzzle.puzzle_board = position("rnbqkb1r/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQkq - 0 1");
    // At this point the bars are built from the puzzle board and named for the puzzle, with the
    // user at the bottom.
    PlayerBars bars = player_bars(app);
    EXPECT_EQ(bars.top.name, "Puzzle (Tactics)");
    EXPECT_EQ(bars.bottom.name, "You");
    EXPECT_EQ(bars.bottom.icon, "👤");
    EXPECT_EQ(bars.bottom.captured_color, Color::Black);
    EXPECT_EQ(bars.bottom.captured, std::vector<PieceKind>{PieceKind::Knight});
    // lead is the holder's material surplus: White 3 for the knight minus 1 for the pawn gives 2,
    // and the top bar's lead yields no text.
    EXPECT_EQ(bars.bottom.lead, 2);
    EXPECT_EQ(bars.top.captured_color, Color::White);
    EXPECT_EQ(bars.top.captured, std::vector<PieceKind>{PieceKind::Pawn});
    // A positive lead is shown with a leading space and a plus sign.
    EXPECT_EQ(advantage_text(bars.bottom.lead), " +2");
    EXPECT_EQ(advantage_text(bars.top.lead), "");

    // The engine game: the user plays Black on an unflipped board.
    app.board_mode = BoardMode::VsEngine;
    app.engine_game_color = chess::Color::Black;
    // The user as Black on an unflipped board sits at the top, so the engine takes the bottom bar.
    bars = player_bars(app);
    EXPECT_EQ(bars.top.name, "You");
    EXPECT_EQ(bars.bottom.name, "Stockfish (3200)");
    EXPECT_EQ(bars.bottom.icon, "🤖");
    EXPECT_EQ(bars.bottom.lead, 0) << "the game's board is the start position";

    // In Analysis the flipped board puts White on top, so the top bar carries White's name.
    app.board_mode = BoardMode::Analysis;
    app.settings_tab.flip_board = true;
    app.game.white_name = "Ada (1850)";
    bars = player_bars(app);
    EXPECT_EQ(bars.top.name, "Ada (1850)");
    EXPECT_EQ(bars.bottom.name, "Black Player");

    // The icon follows the player's name.
    EXPECT_EQ(player_icon("Theory (GM)"), "📖");
    EXPECT_EQ(player_icon("Masters DB"), "🌍");

    // Equal material with captures on both sides: no advantage text.
    app.game.board = position("rnbqkb1r/pppppppp/8/8/8/8/PPPPPPPP/RNBQKB1R w KQkq - 0 1");
    bars = player_bars(app);
    EXPECT_EQ(bars.top.captured.size(), 1u);
    EXPECT_EQ(bars.bottom.captured.size(), 1u);
    EXPECT_EQ(advantage_text(bars.top.lead) + advantage_text(bars.bottom.lead), "");
}

}  // namespace
}  // namespace corvane
