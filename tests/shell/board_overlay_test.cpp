// The board overlay: what the state puts on it and the primitives it draws.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "views/board_overlay.h"
#include "support/chess_fixtures.h"

#include "chess/fen.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

using overlay::Arrow;
using overlay::FilledCircle;
using overlay::FilledRect;
using overlay::Glyph;
using overlay::StrokedCircle;

using testing::position;
using testing::sq;

// Collects the primitives of one variant type, in frame order, so a test can count or index them
// whatever else the frame holds.
template <typename T>
std::vector<T> only(const std::vector<OverlayPrimitive>& frame) {
    std::vector<T> found;
    for (const auto& primitive : frame)
        if (const auto* p = std::get_if<T>(&primitive)) found.push_back(*p);
    return found;
}

// Compares both coordinates within 0.01 board units, which gives slack for the float trigonometry
// of arrow heads; what labels any failure.
void expect_near(BoardPoint actual, BoardPoint expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

TEST(OverlayArrows, ShaftRunsCentreToCentreWithAThirtyDegreeHead) {
    std::vector<OverlayPrimitive> frame;
    const Rgba orange{1.0f, 0.55f, 0.0f, 0.85f};
    // With the bool set to true, rank 1 is the bottom row. With square size 80, a1's centre is
    // (0*80+40, 7*80+40) = (40, 600) and h1's is (7*80+40, 600) = (600, 600). The shaft is 0.12*80
    // = 9.6 wide.
    draw_arrow_or_highlight(frame, true, sq("a1"), sq("h1"), orange, 80);
    ASSERT_EQ(frame.size(), 1u);
    const Arrow arrow = std::get<Arrow>(frame[0]);
    expect_near(arrow.from, {40, 600}, "from a1");
    expect_near(arrow.to, {600, 600}, "to h1");
    EXPECT_FLOAT_EQ(arrow.shaft_width, 0.12f * 80);
    // Head length 0.28 s = 22.4 at +-30 degrees behind the tip.
    expect_near(arrow.head_left, {600 - 22.4f * std::cos(0.5235988f), 600 + 22.4f * std::sin(0.5235988f)}, "left");
    // The two head points mirror each other across the shaft. For a rightward arrow, head_left
    // lies below it (larger y) and head_right above it.
    expect_near(arrow.head_right, {600 - 22.4f * std::cos(0.5235988f), 600 - 22.4f * std::sin(0.5235988f)}, "right");
    EXPECT_EQ(arrow.color, orange);

    // On a flipped board the same arrow runs right to left along the top.
    frame.clear();
    // With the bool false the board is turned: a1 goes to column 7, row 0, which gives (600, 40),
    // and h1 goes to (40, 40).
    draw_arrow_or_highlight(frame, false, sq("a1"), sq("h1"), orange, 80);
    const Arrow flipped = std::get<Arrow>(frame[0]);
    expect_near(flipped.from, {600, 40}, "flipped a1 top right");
    expect_near(flipped.to, {40, 40}, "flipped h1 top left");
    // The head of this leftward arrow lies behind its tip at x 40, so it falls within one head
    // length to the right of that tip.
    EXPECT_LT(flipped.head_left.x, 40 + 22.4f);
    EXPECT_GT(flipped.head_left.x, 40);
}

TEST(OverlayArrows, AnArrowOntoItsOwnSquareIsAFixedRedOrangeSquare) {
    std::vector<OverlayPrimitive> frame;
    // When from equals to, a square highlight is drawn instead of an arrow, in a fixed colour that
    // ignores the blue passed in. With size 50, e4 is column 4, row 7-3 = 4, so the rect starts at
    // (200, 200).
    draw_arrow_or_highlight(frame, true, sq("e4"), sq("e4"), {0, 0, 1, 1}, 50);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(std::get<FilledRect>(frame[0]), (FilledRect{200, 200, 50, 50, {0.9f, 0.2f, 0.1f, 0.65f}}));
    frame.clear();
    // Flipped, a1 is column 7, row 0: x = 7*50 = 350 and y = 0.
    draw_arrow_or_highlight(frame, false, sq("a1"), sq("a1"), {0, 0, 1, 1}, 50);
    EXPECT_EQ(std::get<FilledRect>(frame[0]).x, 350) << "a1 at the top right";
    EXPECT_EQ(std::get<FilledRect>(frame[0]).y, 0);
}

TEST(OverlayBadge, GlyphColourAndSizeFollowTheLabel) {
    struct Case {
        const char* label;
        const char* glyph;
        Rgba color;
    };
    // Each label maps to one glyph and one colour, and this table pins both; the Book, Good Move
    // and Excellent labels share one green.
    const Case cases[] = {
        {"Blunder", "??", {0.9f, 0.15f, 0.15f, 1}},
        {"Mistake", "?", {0.95f, 0.55f, 0.1f, 1}},  // does not contain "Miss"
        {"Miss", "✗", {1.0f, 0.3f, 0.4f, 1}},
        {"Inaccuracy", "?!", {0.9f, 0.8f, 0.2f, 1}},
        {"Brilliant", "!!", {0.1f, 0.7f, 0.8f, 1}},
        {"Great Find", "!", {0.2f, 0.5f, 0.8f, 1}},
        {"Best Move", "★", {0.5f, 0.75f, 0.2f, 1}},
        {"📖 Book", "📖", {0.4f, 0.6f, 0.4f, 1}},
        {"Good Move", "✓", {0.4f, 0.6f, 0.4f, 1}},
        {"Excellent", "✓", {0.4f, 0.6f, 0.4f, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(badge_glyph(c.label), c.glyph) << c.label;
        EXPECT_EQ(badge_color(c.label), c.color) << c.label;
    }

    // In analysis mode the badge uses the label at the last display move's index (1 of 2,
    // "Mistake") and sits on last_move's target, e5; the square size is 100 on an 800 canvas.
    App app = testing::start_position_app();
    app.board_mode = BoardMode::Analysis;
    app.game.display_moves = {"e4", "e5"};
    app.game.move_labels = {{0, "Best Move"}, {1, "Mistake"}};
    app.marks.last_move = MoveSquares{sq("e7"), sq("e5")};
    const auto frame = draw_board_overlay(build_board_overlay(app, 100), 800, 800);
    const auto circles = only<FilledCircle>(frame);
    // The badge is two discs: a white one of radius 24 behind a coloured one of radius 22, which
    // forms its rim; e5's centre moves by 0.35 s, giving 450+35 and 350-35.
    ASSERT_EQ(circles.size(), 2u);
    // e5 centre is (450, 350); the badge sits on its upper-right corner.
    expect_near(circles[0].center, {485, 315}, "badge centre");
    EXPECT_FLOAT_EQ(circles[0].radius, 24);
    EXPECT_EQ(circles[0].color, (Rgba{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(circles[1].radius, 22);
    EXPECT_EQ(circles[1].color, badge_color("Mistake"));
    const auto glyphs = only<Glyph>(frame);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].text, "?");
    EXPECT_FLOAT_EQ(glyphs[0].size, 26) << "one-byte glyph";
    EXPECT_TRUE(std::holds_alternative<Glyph>(frame.back())) << "the badge lies on top";

    app.game.move_labels = {{1, "Blunder"}};
    EXPECT_FLOAT_EQ(only<Glyph>(draw_board_overlay(build_board_overlay(app, 100), 800, 800))[0].size, 22);

    app.game.move_labels = {{0, "Best Move"}};  // the last move has no label
    // Without a label at the last index, the overlay carries no label and a transparent colour,
    // and the frame is empty; last_move alone adds no primitive here.
    const BoardOverlay unlabelled = build_board_overlay(app, 100);
    EXPECT_FALSE(unlabelled.badge_label);
    EXPECT_EQ(unlabelled.badge_color, (Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(draw_board_overlay(unlabelled, 800, 800).empty());
}

TEST(OverlayEngineArrows, HintsToggleAndTheWrongMoveFlagDecideWhatIsPassed) {
    App app = testing::start_position_app();
    // The four slots fill best_move_arrow and line arrows 1 to 3 in order. The third slot is an
    // unset MoveMark, which the counts below bear out.
    app.engine.analysis.engine_arrows = {MoveSquares{sq("e2"), sq("e4")}, MoveSquares{sq("d2"), sq("d4")}, MoveMark{},
                                         MoveSquares{sq("g1"), sq("f3")}};
    BoardOverlay o = build_board_overlay(app, 50);
    EXPECT_TRUE(o.best_move_arrow.has_value());
    EXPECT_EQ(only<Arrow>(draw_board_overlay(o, 400, 400)).size(), 3u) << "the unset slot draws nothing";

    app.puzzle.best_move_hidden = true;
    app.status.status_text = "Oops! ...";  // the text itself plays no part
    o = build_board_overlay(app, 50);
    EXPECT_FALSE(o.best_move_arrow.has_value());
    EXPECT_TRUE(o.line_arrow_1.has_value());
    const auto arrows = only<Arrow>(draw_board_overlay(o, 400, 400));
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].color, (Rgba{0.0f, 0.9f, 0.0f, 0.7f})) << "line 1 colour";

    app.puzzle.best_move_hidden = false;
    // Whether the best move is hidden comes from the puzzle flag, not the status text, so a "Wrong
    // move" status keeps the best arrow.
    app.status.status_text = "Wrong move";
    EXPECT_TRUE(build_board_overlay(app, 50).best_move_arrow.has_value()) << "no search of the translated status";

    // With hints_shown off, all four engine arrows are cleared.
    app.view.hints_shown = false;
    o = build_board_overlay(app, 50);
    EXPECT_FALSE(o.best_move_arrow.has_value() || o.line_arrow_1.has_value() || o.line_arrow_2.has_value() ||
                 o.line_arrow_3.has_value());
}

TEST(OverlayContents, MateCircleOnlyForCheckmateAndNeverInTheOpeningTrainer) {
    App app = testing::start_position_app();
    app.board_mode = BoardMode::Analysis;
    app.game.board = position("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");  // fool's mate
    // In fool's mate white's king on e1 is checkmated. With square 50, e1's centre is (4*50+25,
    // 7*50+25) = (225, 375) and the circle's radius is 0.45*50 = 22.5.
    BoardOverlay o = build_board_overlay(app, 50);
    EXPECT_TRUE(o.in_check);
    EXPECT_EQ(o.check_square, sq("e1"));
    const auto frame = draw_board_overlay(o, 400, 400);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(std::get<FilledCircle>(frame.front()), (FilledCircle{{225, 375}, 22.5f, {1.0f, 0.0f, 0.0f, 0.6f}}))
        << "under everything else";

    app.board_mode = BoardMode::OpeningTrainer;
    EXPECT_FALSE(build_board_overlay(app, 50).in_check);

    app.board_mode = BoardMode::Analysis;
    // A check the black king can step out of sets no flag, so in_check holds only for checkmate.
    app.game.board = position("3k4/8/8/8/8/8/8/3RK3 b - - 0 1");  // check with a way out
    EXPECT_FALSE(build_board_overlay(app, 50).in_check);
}

TEST(OverlayContents, ListsFollowModesAndTogglesAndBadBookMovesAreLeftOut) {
    App app = testing::start_position_app();
    // reference_next_squares fills arrow_list_a, book_candidates (move texts) fill arrow_list_b,
    // and the g1 selection gives the knight's target dots.
    app.reference.reference_next_squares = {{sq("e2"), sq("e4")}};
    // A book move survives only when it is white's (the side to move), its text is long enough and
    // its squares are real. "g1f3q" keeps just its two squares.
    app.books.book_candidates = {{"e2e4", 10}, {"e7e5", 5}, {"e2", 1}, {"z9e4", 1}, {"g1f3q", 2}};
    app.marks.selection = sq("g1");

    app.board_mode = BoardMode::Analysis;
    BoardOverlay o = build_board_overlay(app, 50);
    EXPECT_EQ(o.arrow_list_a, (std::vector<SquarePair>{{sq("e2"), sq("e4")}}));
    EXPECT_EQ(o.arrow_list_b, (std::vector<SquarePair>{{sq("e2"), sq("e4")}, {sq("g1"), sq("f3")}}))
        << "black's move, a short text and a bad square are left out";
    std::vector<Square> dots = o.move_dots;
    std::sort(dots.begin(), dots.end());
    EXPECT_EQ(dots, (std::vector<Square>{sq("f3"), sq("h3")}));

    // VsPgn keeps the reference arrows but drops the book arrows; Puzzle drops both.
    app.board_mode = BoardMode::VsPgn;
    o = build_board_overlay(app, 50);
    EXPECT_EQ(o.arrow_list_a.size(), 1u);
    EXPECT_TRUE(o.arrow_list_b.empty());

    app.board_mode = BoardMode::Puzzle;
    o = build_board_overlay(app, 50);
    EXPECT_TRUE(o.arrow_list_a.empty() && o.arrow_list_b.empty());

    // The toggles decide whether the lists are drawn.
    app.board_mode = BoardMode::Analysis;
    app.marks.selection = {};
    // With the selection cleared, course_shown alone draws list b's two book arrows in its yellow.
    // Turning it off as well empties the frame, so list a stays hidden while training_shown is
    // off.
    app.view.training_shown = false;
    app.view.course_shown = true;
    auto arrows = only<Arrow>(draw_board_overlay(build_board_overlay(app, 50), 400, 400));
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].color, (Rgba{1.0f, 0.8f, 0.0f, 0.45f}));
    app.view.course_shown = false;
    EXPECT_TRUE(draw_board_overlay(build_board_overlay(app, 50), 400, 400).empty());
}

TEST(OverlayDrawing, DrawingOrderAndAZeroSizedCanvas) {
    App app = testing::start_position_app();
    app.board_mode = BoardMode::Analysis;
    app.marks.selection = sq("e5");
    // The selected white pawn on e5 can push to e6 or take en passant on d6, the FEN's target
    // square.
    app.game.board = position("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    // a2-a2 comes out as a highlight rect and b1-c3 as an orange arrow.
    app.marks.user_arrows = {{sq("a2"), sq("a2")}, {sq("b1"), sq("c3")}};
    app.marks.arrows_state = ArrowDraft{sq("g1"), sq("f3")};
    app.marks.hint_squares.move = MoveSquares{sq("d2"), sq("d4")};
    const BoardOverlay o = build_board_overlay(app, 50);

    const auto frame = draw_board_overlay(o, 400, 400);
    // Six primitives in layer order: the quiet-move dot, the capture ring, the user arrows, the
    // arrow being dragged, then the hint arrow.
    ASSERT_EQ(frame.size(), 6u);
    // The dot radius is 0.14*50 = 7.
    EXPECT_EQ(std::get<FilledCircle>(frame[0]).radius, 7.0f) << "target dot, 0.14 s";
    // d6's centre is (3*50+25, 2*50+25) = (175, 125), and the ring radius is 0.45*50.
    EXPECT_EQ(std::get<StrokedCircle>(frame[1]), (StrokedCircle{{175, 125}, 22.5f, 4.0f, {0, 0, 0, 0.25f}}))
        << "ring on the empty en-passant square d6";
    EXPECT_TRUE(std::holds_alternative<FilledRect>(frame[2])) << "user arrow a2-a2";
    EXPECT_EQ(std::get<Arrow>(frame[3]).color, (Rgba{1.0f, 0.55f, 0.0f, 0.85f}));
    EXPECT_EQ(std::get<Arrow>(frame[4]).color, (Rgba{1.0f, 0.55f, 0.0f, 0.85f})) << "drag arrow";
    EXPECT_EQ(std::get<Arrow>(frame[5]).color, (Rgba{0.1f, 0.8f, 0.1f, 0.8f})) << "hint arrow";

    // A zero width, or a height of 0.5, yields an empty frame.
    EXPECT_TRUE(draw_board_overlay(o, 0, 400).empty());
    EXPECT_TRUE(draw_board_overlay(o, 400, 0.5f).empty());
}

}  // namespace
}  // namespace corvane
