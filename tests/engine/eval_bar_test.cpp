// The evaluation bar's rectangles and the engine panel's texts.
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <cmath>

#include "views/engine_panel_texts.h"
#include "views/eval_bar.h"

namespace corvane {
namespace {

// Each case expects a dark full-height background followed by a light part whose height is
// white_share times the height. With white at the bottom the light part sits at y = height minus
// its own height; with black at the bottom it sits at y = 0. Level gives 200 of 400 pixels, a mate
// score of ±100 fills the bar or empties it, and a stopped engine gives only one idle rectangle.
TEST(EvalBar, LightShareFollowsTheEvaluationFromWhitesEnd) {
    struct Case {
        const char* name;
        EvalBar bar;
        std::vector<BarRect> drawn;
    };
    const std::vector<Case> cases = {
        {"level, white at the bottom",
         {0.0f, true, true},
         {{0, 0, 15, 400, kEvalBarDark}, {0, 200, 15, 200, kEvalBarLight}}},
        {"level, black at the bottom",
         {0.0f, false, true},
         {{0, 0, 15, 400, kEvalBarDark}, {0, 0, 15, 200, kEvalBarLight}}},
        {"mate for white", {100.0f, true, true}, {{0, 0, 15, 400, kEvalBarDark}, {0, 0, 15, 400, kEvalBarLight}}},
        {"mate for black", {-100.0f, false, true}, {{0, 0, 15, 400, kEvalBarDark}, {0, 0, 15, 0, kEvalBarLight}}},
        {"engine off", {3.0f, true, false}, {{0, 0, 15, 400, kEvalBarIdle}}},
    };
    for (const auto& c : cases) {
        const auto drawn = draw_eval_bar(c.bar, 15, 400);
        ASSERT_EQ(drawn.size(), c.drawn.size()) << c.name;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].colour, c.drawn[i].colour) << c.name;
            EXPECT_NEAR(drawn[i].y, c.drawn[i].y, 1e-3) << c.name;
            EXPECT_NEAR(drawn[i].height, c.drawn[i].height, 1e-3) << c.name;
            EXPECT_EQ(drawn[i].width, 15.0f);
        }
    }
    // +1 pawn is about 0.60, +5 about 0.88; flipping moves the part, not its size.
    EXPECT_NEAR(white_share(1.0f), 0.599f, 1e-3);
    EXPECT_NEAR(white_share(5.0f), 0.881f, 1e-3);
    // At +1 the light part is about 0.599 × 400 ≈ 239.6 pixels tall, so with white at the bottom
    // it starts near y = 160.4.
    const auto bottom = draw_eval_bar({1.0f, true, true}, 15, 400);
    const auto top = draw_eval_bar({1.0f, false, true}, 15, 400);
    EXPECT_FLOAT_EQ(bottom[1].height, top[1].height);
    EXPECT_FLOAT_EQ(bottom[1].y, 400 - bottom[1].height);
    EXPECT_FLOAT_EQ(top[1].y, 0);
}

TEST(EvalBar, AnEmptyCanvasDrawsNothing) {
    // A width or height that is zero, negative or below one pixel yields no rectangles at all, not
    // even the background. A NaN width yields none either.
    for (const auto& [w, h] : {std::pair{0.0f, 400.0f}, {15.0f, 0.0f}, {0.5f, 0.5f}, {-3.0f, 10.0f}})
        EXPECT_TRUE(draw_eval_bar({1.0f, true, true}, w, h).empty());
    EXPECT_TRUE(draw_eval_bar({1.0f, true, true}, std::nanf(""), 10).empty());
}

TEST(EvalBar, ReadsTheRunningEngineAndTheBoardsOrientation) {
    // The booted app starts with the engine stopped and white at the bottom, so only the
    // evaluation is carried over.
    App app = testing::boot_state_app();
    app.engine.analysis.evaluation = 2.5f;
    EXPECT_EQ(eval_bar_of(app), (EvalBar{2.5f, true, false}));
    app.engine.engine_stopped = false;
    // Once the engine runs, a black puzzle solver flips the bar so black is at the bottom.
    app.puzzle.puzzle_solver_color = chess::Color::Black;
    EXPECT_EQ(eval_bar_of(app), (EvalBar{2.5f, false, true}));
}

TEST(EnginePanel, ShowsTheEvaluationTheBestMoveAndTheLinesThatAreThere) {
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    EXPECT_EQ(engine_panel_texts(app), std::nullopt) << "no evaluation text, no panel";

    // Positive numeric text gains a "+" and the good colour, while zero and negative text keep the
    // bad colour. Mate texts are shown unchanged in the good colour, even for a negative mate.
    const std::tuple<const char*, const char*, Rgba> evaluations[] = {
        {"0.35", "+0.35", kEvaluationGood},
        {"0.00", "0.00", kEvaluationBad},
        {"-1.20", "-1.20", kEvaluationBad},
        {"Mate in 3", "Mate in 3", kEvaluationGood},
        {"Mate in -2", "Mate in -2", kEvaluationGood},
    };
    for (const auto& [text, shown, colour] : evaluations) {
        app.engine.analysis.eval_text = text;
        const auto panel = engine_panel_texts(app);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->evaluation, shown);
        EXPECT_EQ(panel->evaluation_colour, colour) << text;
        EXPECT_EQ(panel->best, std::nullopt) << "no best move yet: no \"Best:\"";
    }

    app.engine.analysis.best_move = "e2e4";
    // The empty second line gets no button, but the numbering keeps each line's position, so the
    // third line is still "3.". Each button carries its line's first move.
    app.engine.analysis.pv_lines = {"0.35 | e2e4 e7e5", "", "-0.10 | d2d4"};
    const auto panel = engine_panel_texts(app);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->best, "Best: e2e4");
    EXPECT_EQ(panel->lines,
              (std::vector<EngineLineButton>{{"1. 0.35 | e2e4 e7e5", "e2e4"}, {"3. -0.10 | d2d4", "d2d4"}}));

    // The panel exists only in analysis mode, even when evaluation and lines are present.
    app.board_mode = BoardMode::OpeningTrainer;
    EXPECT_EQ(engine_panel_texts(app), std::nullopt);
}

TEST(EnginePanel, TheFirstMoveOfALine) {
    // The move is the first word after "|", with extra spaces skipped. A line with no "|", or
    // nothing after it, gives an empty move.
    for (const auto& [line, move] : {std::pair{"0.35 | e2e4 e7e5", "e2e4"},
                                     {" | g1f3", "g1f3"},
                                     {"M2 |  d1h5", "d1h5"},
                                     {"0.35 | ", ""},
                                     {"e2e4", ""},
                                     {"", ""}})
        EXPECT_EQ(line_first_move(line), move) << line;
}

}  // namespace
}  // namespace corvane
