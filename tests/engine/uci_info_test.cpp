/*
 * Tests the reader that turns UCI "info" lines into a UciAnalysis, along with the helpers that
 * clean outside text before it reaches the engine. Each case calls start_position with the side to
 * move and then start_batch, feeds its lines through read_info_line, and compares the resulting
 * EngineUpdate. Scores are kept from White's side, so a Black-to-move score changes sign. The
 * principal-variation lines start as three empty slots. A new batch keeps these lines and clears
 * the score and best move, while a new position resets the lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/uci_info.h"
#include "io/engine/uci_stream.h"

namespace corvane {
namespace {

// One table row: the side to move, the raw engine lines, and the expected score text, best move
// and line slots, where nullopt means the update carries no score or move.
struct InfoCase {
    const char* name;
    bool black_to_move;
    std::vector<std::string> lines;
    std::optional<std::string> eval_text;
    std::optional<std::string> best_move;
    std::vector<std::string> pv_lines;
};

// Each case starts a position (three empty lines), then reads its lines as one batch.
TEST(UciInfoLine, ReadsEvaluationBestMoveAndLinesFromWhitesSide) {
    // Worked examples: with Black to move, "cp 50" becomes -0.50 and "mate 3" becomes "Mate in
    // -3". A "mate 0" with White to move is a loss, shown as "Mate in -0". Only the first multipv
    // slot sets the score and best move, so a lone multipv 2 line fills slot two and leaves both
    // empty.
    const std::vector<InfoCase> cases = {
        {"white to move, seven moves cut to six",
         false,
         {"info depth 20 multipv 1 score cp 35 pv e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4"},
         "0.35",
         "e2e4",
         {"0.35 | e2e4 e7e5 g1f3 b8c6 f1b5 a7a6", "", ""}},
        {"black to move negates",
         true,
         {"info depth 5 score cp 50 pv e7e5"},
         "-0.50",
         "e7e5",
         {"-0.50 | e7e5", "", ""}},
        {"black to move mates",
         true,
         {"info depth 9 score mate 3 pv d8h4"},
         "Mate in -3",
         "d8h4",
         {"M-3 | d8h4", "", ""}},
        {"mate for white", false, {"info score mate 2 pv d1h5"}, "Mate in 2", "d1h5", {"M2 | d1h5", "", ""}},
        {"mate 0 is a loss for white to move",
         false,
         {"info depth 0 score mate 0"},
         "Mate in -0",
         std::nullopt,
         {"", "", ""}},
        {"mate 0 is a loss for black to move",
         true,
         {"info depth 0 score mate 0"},
         "Mate in 0",
         std::nullopt,
         {"", "", ""}},
        {"black at level shows no minus zero",
         true,
         {"info score cp 0 pv a7a6"},
         "0.00",
         "a7a6",
         {"0.00 | a7a6", "", ""}},
        {"second line fills slot 2 only",
         false,
         {"info multipv 2 score cp -12 pv d7d5"},
         std::nullopt,
         std::nullopt,
         {"", "-0.12 | d7d5", ""}},
        {"fewer than two tokens after score",
         false,
         {"info depth 3 score", "info score cp"},
         std::nullopt,
         std::nullopt,
         {"", "", ""}},
        {"unreadable value keeps the line",
         false,
         {"info score cp abc depth 3 pv e2e4"},
         std::nullopt,
         "e2e4",
         {" | e2e4", "", ""}},
        {"multipv 5 grows the lines",
         false,
         {"info multipv 5 score cp 3 pv h2h3"},
         std::nullopt,
         std::nullopt,
         {"", "", "", "", "0.03 | h2h3"}},
        {"multipv last counts as the first",
         false,
         {"info score cp 7 pv g1f3 multipv"},
         "0.07",
         "g1f3",
         {"0.07 | g1f3 multipv", "", ""}},
        {"unreadable multipv is the first line",
         false,
         {"info multipv x score cp 7 pv g1f3"},
         std::nullopt,
         "g1f3",
         {"0.07 | g1f3", "", ""}},
        {"multipv 0 is not stored",
         false,
         {"info multipv 0 score cp 7 pv g1f3"},
         std::nullopt,
         std::nullopt,
         {"", "", ""}},
        {"multipv above the limit is ignored",
         false,
         {"info multipv 4000000000 score cp 7 pv g1f3"},
         std::nullopt,
         std::nullopt,
         {"", "", ""}},
        {"pv before the score is not the line", false, {"info pv e2e4 score cp 7"}, "0.07", std::nullopt, {"", "", ""}},
        {"pv as the last token", false, {"info score cp 7 pv"}, "0.07", std::nullopt, {"", "", ""}},
        {"no score: bestmove, strings, currmove",
         false,
         {"bestmove e2e4 ponder e7e5", "info string pv e2e4", "info depth 4 currmove e2e4 currmovenumber 1"},
         std::nullopt,
         std::nullopt,
         {"", "", ""}},
        {"later lines of the batch win",
         false,
         {"info score cp 10 pv e2e4", "info score cp 20 pv d2d4"},
         "0.20",
         "d2d4",
         {"0.20 | d2d4", "", ""}},
        {"infinite value reads as nothing",
         false,
         {"info score cp 1e40 pv e2e4"},
         std::nullopt,
         "e2e4",
         {" | e2e4", "", ""}},
    };
    // Each case uses a fresh analysis, so no lines or score carry over between cases.
    for (const auto& c : cases) {
        UciAnalysis analysis;
        analysis.start_position(c.black_to_move);
        analysis.start_batch();
        for (const auto& line : c.lines) read_info_line(line, analysis);
        const EngineUpdate update = analysis.update();
        // A missing score maps to nullopt, so "no score" and "score with some text" stay distinct
        // in the comparison.
        EXPECT_EQ(update.score ? std::optional<std::string>(score_text(*update.score)) : std::nullopt, c.eval_text)
            << c.name;
        EXPECT_EQ(update.best_move, c.best_move) << c.name;
        EXPECT_EQ(update.lines, c.pv_lines) << c.name;
    }
}

// The score travels as read, from White's side; only the window turns it into text.
TEST(UciInfoLine, CarriesTheScoreAsARecord) {
    // The record holds a mate flag and the raw value from White's side: centipawns (35, which
    // score_text shows as 0.35) or moves to mate.
    const struct {
        bool black_to_move;
        const char* line;
        EngineScore score;
    } cases[] = {
        {false, "info score cp 35 pv e2e4", {false, 35}},
        {true, "info score cp 35 pv e7e5", {false, -35}},
        {true, "info score mate 3 pv d8h4", {true, -3}},
        {false, "info score mate -2 pv e1d1", {true, -2}},
    };
    for (const auto& c : cases) {
        UciAnalysis analysis;
        analysis.start_position(c.black_to_move);
        read_info_line(c.line, analysis);
        EXPECT_EQ(analysis.update().score, c.score) << c.line;
    }
    // "mate 0" with White to move must keep a negative sign on zero; signbit tells -0 apart from
    // +0 where a plain comparison cannot.
    UciAnalysis mated;
    mated.start_position(false);
    read_info_line("info score mate 0", mated);
    ASSERT_TRUE(mated.update().score);
    EXPECT_TRUE(std::signbit(mated.update().score->value)) << "mated already is a loss, -0";
}

// Shows the lifetimes: start_batch clears only the per-batch score and move, while start_position
// also wipes the lines.
TEST(UciInfoLine, LinesOutliveTheBatchButNotThePosition) {
    UciAnalysis analysis;
    analysis.start_position(false);
    analysis.start_batch();
    read_info_line("info multipv 1 score cp 30 pv e2e4 e7e5", analysis);
    analysis.start_batch();
    // After the second start_batch no info line has arrived, so the score and move are empty but
    // slot one still holds the earlier line.
    EXPECT_EQ(analysis.update(), (EngineUpdate{std::nullopt, std::nullopt, {"0.30 | e2e4 e7e5", "", ""}}));
    analysis.start_position(true);
    EXPECT_EQ(analysis.update().lines, (std::vector<std::string>{"", "", ""}));
}

// engine_fen pads a four-field FEN with "0 1" and rejects text that contains a newline or is not a
// FEN. engine_limit_text keeps only the text before a line break or carriage return, so no second
// command can ride along.
TEST(UciInfoLine, OutsideTextReachesTheEngineOnlyInOurOwnForm) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    EXPECT_EQ(engine_fen(start), start);
    EXPECT_EQ(engine_fen("4k3/8/8/8/8/8/8/4K3 b - -"), "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(engine_fen(start + "\nquit"), std::nullopt);
    EXPECT_EQ(engine_fen("stop"), std::nullopt);
    EXPECT_EQ(engine_limit_text("depth 12\nquit"), "depth 12");
    EXPECT_EQ(engine_limit_text("movetime 500\r"), "movetime 500");
}

}  // namespace
}  // namespace corvane
