/*
 * Checks the notation pane's view helpers: notation_rows turns the game's played and redo move
 * lists into numbered two-column rows with tones, labels and side lines. Smaller helpers give move
 * colours, review report figures and texts, and whether the report and opening line are shown.
 * Most tests build a bare App and set game fields directly; the last boots a full app and sends
 * ToggleReportDetails through update.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <map>
#include <string>
#include <vector>

#include "chess/fen.h"
#include "core/app.h"
#include "core/task.h"
#include "views/notation_pane.h"

namespace corvane {
namespace {

// Three moves played, two taken back: the redo stack keeps the next move last.
TEST(NotationPane, PlayedThenReplayableMovesTwoPerRowWithLabelsAndSideLines) {
    App app;
    app.game.display_moves = {"e4"};
    app.game.display_moves_redo = {"Nf3", "e5"};
    // Labels and saved lines are keyed by zero-based ply, the same index each NotationEntry
    // carries first.
    app.game.move_labels = {{0, "Best Move"}, {2, "Blunder"}};
    app.game.saved_lines = {{1, "1...c5"}};

    // The last played move is Current; replayable moves take FutureWhite or FutureBlack from their
    // column, and ply 1 carries the saved line.
    const std::vector<NotationRow> expected = {
        {1, NotationEntry{0, "e4", MoveTone::Current, "Best Move", std::nullopt},
         NotationEntry{1, "e5", MoveTone::FutureBlack, std::nullopt, "1...c5"}},
        {2, NotationEntry{2, "Nf3", MoveTone::FutureWhite, "Blunder", std::nullopt}, std::nullopt},
    };
    EXPECT_EQ(notation_rows(app), expected);
    // A click counts from zero, so the entry at index 2 needs three moves played.
    EXPECT_EQ(moves_after_click(2), 3u);  // the third entry asks for three moves on the board

    // The placeholder fills White's first slot, making Nf3 the last entry and the only Current
    // one.
    app.game.display_moves = {"...", "e5", "Nf3"};  // a game that started with Black to move
    app.game.display_moves_redo.clear();
    const auto rows = notation_rows(app);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].white->tone, MoveTone::Played);
    EXPECT_EQ(rows[0].black->tone, MoveTone::Played);
    EXPECT_EQ(rows[1].white->tone, MoveTone::Current);

    const App fresh;
    EXPECT_TRUE(notation_rows(fresh).empty());
}

// The rows are numbered as the saved PGN numbers the moves: from the first
// position's full-move number, Black's first move alone in its row when the
// game starts with Black to move.
TEST(NotationPane, RowsAreNumberedFromTheFirstPosition) {
    const auto position = [](const char* fen) {
        const auto parsed = chess::parse_fen(fen);
        EXPECT_TRUE(parsed.ok()) << fen;
        return parsed.ok() ? *parsed : Position::start();
    };
    App app;
    // With Black to move at 8, row 8 has no White entry and Be7 stands alone in the Black column.
    app.game.history = {position("r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8")};
    app.game.display_moves = {"Be7", "f4"};
    app.game.display_moves_redo = {"Qc7"};
    app.game.saved_lines = {{2, "9...O-O"}};
    EXPECT_EQ(notation_rows(app),
              (std::vector<NotationRow>{
                  {8, std::nullopt, NotationEntry{0, "Be7", MoveTone::Played, std::nullopt, std::nullopt}},
                  {9, NotationEntry{1, "f4", MoveTone::Current, std::nullopt, std::nullopt},
                   NotationEntry{2, "Qc7", MoveTone::FutureBlack, std::nullopt, "9...O-O"}},
              }));

    // Everything taken back: the future moves keep their columns' colours.
    app.game.display_moves.clear();
    // Redo lists the next move last, so Be7 is the first to replay.
    app.game.display_moves_redo = {"Qc7", "f4", "Be7"};
    const auto future = notation_rows(app);
    ASSERT_EQ(future.size(), 2u);
    EXPECT_FALSE(future[0].white.has_value());
    EXPECT_EQ(future[0].black->tone, MoveTone::FutureBlack);
    EXPECT_EQ(future[1].white->tone, MoveTone::FutureWhite);

    // A puzzle's placeholder holds White's place in the puzzle's own move number.
    app.game.history = {position("r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16")};
    app.game.display_moves = {"...", "bxc5", "Bxg4"};
    app.game.display_moves_redo.clear();
    app.game.saved_lines.clear();
    const auto puzzle = notation_rows(app);
    ASSERT_EQ(puzzle.size(), 2u);
    EXPECT_EQ(puzzle[0].number, 16u);
    EXPECT_EQ(puzzle[0].white->move, "...");
    EXPECT_EQ(puzzle[0].black->move, "bxc5");
    EXPECT_EQ(puzzle[1].number, 17u);
    EXPECT_EQ(puzzle[1].white->move, "Bxg4");
}

TEST(NotationPane, MoveColours) {
    EXPECT_EQ(move_tone_colour(MoveTone::Current), (Rgba{129 / 255.0f, 182 / 255.0f, 76 / 255.0f, 1.0f}));
    EXPECT_EQ(move_tone_colour(MoveTone::Played), kBlack);
    EXPECT_EQ(move_tone_colour(MoveTone::FutureWhite), grey(0.6f));
    EXPECT_EQ(move_tone_colour(MoveTone::FutureBlack), grey(0.5f));
    // The first class named in the label's text order decides.
    EXPECT_EQ(move_class_color("📖 Book"), (Rgba{0.6f, 0.4f, 0.2f, 1.0f}));
    EXPECT_EQ(move_class_color("Missed Blunder"), (Rgba{0.8f, 0.1f, 0.1f, 1.0f}));
    EXPECT_EQ(move_class_color("Best Move"), (Rgba{0.1f, 0.7f, 0.1f, 1.0f}));
    EXPECT_EQ(move_class_color("Only move"), grey(0.4f));
}

TEST(NotationPane, TheReportShowsTheReviewsOwnCountsAndAccuracies) {
    // One set of figures: the review's, never a second measure from the labels.
    GameReview review;
    // Each side has six counts; the report's first figure is their sum (8+0+0+0+1+1 = 10,
    // 1+2+3+4+5+6 = 21), then the counts, then the accuracy.
    review.white = ReviewCounts{{8, 0, 0, 0, 1, 1}};
    review.black = ReviewCounts{{1, 2, 3, 4, 5, 6}};
    review.white_accuracy = 80.0f;
    review.black_accuracy = 41.5f;
    const ReviewReport report = review_report(review);
    EXPECT_EQ(report.white, (SideReport{10, 8, 0, 0, 0, 1, 1, 80.0f}));
    EXPECT_EQ(report.black, (SideReport{21, 1, 2, 3, 4, 5, 6, 41.5f}));
}

TEST(NotationPane, ReportTexts) {
    SideReport side{10, 8, 0, 0, 0, 1, 1, 94.0f};
    // The total is not printed: the lines give side, accuracy to one decimal, then the six counts
    // in order.
    EXPECT_EQ(side_report_lines(side, true),
              (std::vector<std::string>{"White", "Accuracy: 94.0%", "Best/Book: 8", "Excellent: 0", "Good: 0",
                                        "Inacc: 0", "Mistakes: 1", "Blunders: 1"}));
    EXPECT_EQ(side_report_lines(SideReport{}, false)[0], "Black");
    // A default SideReport shows 100.0% accuracy.
    EXPECT_EQ(side_report_lines(SideReport{}, false)[1], "Accuracy: 100.0%");
    App app;
    app.game.game_result_text = "1-0";
    EXPECT_EQ(review_report_title(app), "📊 Pro Game Analysis Report (1-0)");
    EXPECT_EQ(review_details_button_text(true), "▲ Hide Details");
    EXPECT_EQ(review_details_button_text(false), "▼ View Report");
}

TEST(NotationPane, WhatIsShownByModeAndName) {
    App app;
    // The report shows only in Analysis mode, only with a review, and not while a review is in
    // progress.
    EXPECT_FALSE(shows_review_report(app)) << "no review, no report";
    app.review.last_review = GameReview{};  // of the (empty) game on the board
    for (const BoardMode mode :
         {BoardMode::Puzzle, BoardMode::VsEngine, BoardMode::VsPgn, BoardMode::OpeningTrainer, BoardMode::Analysis}) {
        app.board_mode = mode;
        EXPECT_EQ(shows_review_report(app), mode == BoardMode::Analysis) << int(mode);
    }
    app.review.review_in_progress = true;
    EXPECT_FALSE(shows_review_report(app));

    // Only an empty name or exactly Starting Position hides the line; a trailing space already
    // makes it another name.
    for (const auto& [name, shown] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"Starting Position", false}, {"Opening: Sicilian", true}, {"Starting Position ", true}}) {
        app.openings.opening_name_text = name;
        EXPECT_EQ(shows_opening_line(app), shown) << name;
    }
}

TEST(NotationPane, TheReportButtonShowsAndHidesTheDetails) {
    const testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    // A booted app starts with details shown; each toggle flips the flag and returns no task.
    ASSERT_TRUE(app.report.report_details_shown);
    EXPECT_EQ(app.update(msg::ToggleReportDetails{}), Task::none());
    EXPECT_FALSE(app.report.report_details_shown);
    EXPECT_EQ(app.update(msg::ToggleReportDetails{}), Task::none());
    EXPECT_TRUE(app.report.report_details_shown);
}

}  // namespace
}  // namespace corvane
