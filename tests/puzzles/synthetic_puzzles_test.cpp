// The generated puzzle rows that benchmarks and tests search and solve: they
// read back through the CSV reader, look like the Lichess database's, and
// every one replays legally and is solved by playing its stored line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "io/puzzles/puzzle_csv_reader.h"
#include "puzzles/puzzle_line.h"
#include "puzzles/solving_fixture.h"
#include "puzzles/synthetic_puzzles.h"
#include "settings/variations.h"
#include "text/text_split.h"
#include "update/board/move_check.h"
#include "update/board/puzzle_loader.h"

namespace corvane {
namespace {

// Enough rows for the mean, spread and share bounds below to be stable.
constexpr std::uint64_t kRows = 3000;

// Parses the CSV text and returns the rows that became puzzles; errors is reset to 0 and counts
// the records that came back as errors instead.
std::vector<Puzzle> read_synthetic(const std::string& csv, std::size_t& errors) {
    auto reader = PuzzleCsvReader::from_text(csv);
    // The header must hold every column the reader needs.
    EXPECT_TRUE(reader.columns().complete);
    std::vector<Puzzle> puzzles;
    errors = 0;
    // Each record is either a Puzzle or an error; an empty result ends the loop.
    while (auto record = read_puzzle_record(reader)) {
        if (auto* puzzle = std::get_if<Puzzle>(&*record))
            puzzles.push_back(std::move(*puzzle));
        else
            ++errors;
    }
    return puzzles;
}

TEST(SyntheticPuzzles, RowsReadBackAndEveryLineIsLegal) {
    std::size_t errors = 0;
    const auto puzzles = read_synthetic(synthetic_puzzle_csv(7, kRows), errors);
    EXPECT_EQ(errors, 0u);
    ASSERT_EQ(puzzles.size(), kRows);
    for (const Puzzle& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.puzzle_id + " " + puzzle.fen + " " + puzzle.moves);
        const auto line = read_puzzle_line(puzzle);
        ASSERT_TRUE(std::holds_alternative<PuzzleLine>(line)) << std::get<std::string>(line);
        const std::size_t plies = std::get<PuzzleLine>(line).moves.size();
        // An even count from 2 to 8 means every line ends on a solver's move.
        EXPECT_TRUE(plies >= 2 && plies <= 8 && plies % 2 == 0) << plies;
    }
}

TEST(SyntheticPuzzles, FieldsAreSpreadLikeTheDatabase) {
    std::size_t errors = 0;
    const auto puzzles = read_synthetic(synthetic_puzzle_csv(11, kRows), errors);
    ASSERT_EQ(puzzles.size(), kRows);

    // Every known theme tag and every opening family and variation name, to check the generated
    // tags against.
    std::set<std::string_view> theme_names;
    for (const PuzzleTheme theme : all_values<PuzzleTheme>()) theme_names.insert(theme_tag(theme));
    std::set<std::string> opening_names;
    for (const OpeningFilter family : all_values<OpeningFilter>()) {
        if (family == OpeningFilter::Any) continue;
        opening_names.insert(std::string(opening_family_tag(family)));
        for (const Variation& variation : variation_list(family)) opening_names.insert(variation.name);
    }

    double sum = 0, squares = 0;
    std::size_t popular = 0, unpopular = 0, tagged = 0, black_urls = 0, mates = 0, endgames = 0;
    std::string previous_id;
    for (const Puzzle& p : puzzles) {
        SCOPED_TRACE(p.puzzle_id);
        // Compared as strings; previous_id starts empty, so the first id always passes.
        EXPECT_GT(p.puzzle_id, previous_id);  // ids grow, as in the sorted database
        previous_id = p.puzzle_id;
        EXPECT_TRUE(p.rating >= 400 && p.rating <= 3300) << p.rating;
        sum += p.rating;
        // The sum of squares gives the spread as sqrt(E[x²] − mean²).
        squares += static_cast<double>(p.rating) * p.rating;
        EXPECT_TRUE(p.rd >= 70 && p.rd <= 110) << p.rd;
        EXPECT_TRUE(p.popularity >= -100 && p.popularity <= 100) << p.popularity;
        // Booleans add as 0 or 1, so each line counts the rows that match.
        popular += p.popularity >= 80;
        unpopular += p.popularity < 0;
        EXPECT_GE(p.nb_plays, 0);
        for (const auto theme : split_words(p.themes)) EXPECT_TRUE(theme_names.contains(theme)) << theme;
        mates += p.themes.find("mateIn") != std::string::npos;
        endgames += p.themes.find("endgame") != std::string::npos;
        // The URL names the side to move in the FEN and the plies before it.
        const bool black = p.fen.find(" b ") != std::string::npos;
        EXPECT_EQ(p.game_url.find("/black#") != std::string::npos, black) << p.game_url;
        black_urls += black;
        // The ply is the number after '#' in the game URL.
        const int ply = std::stoi(p.game_url.substr(p.game_url.find('#') + 1));
        if (!p.opening_tags.empty()) {
            ++tagged;
            // Opening tags only appear on positions before ply 40.
            EXPECT_LT(ply, 40) << "opening tags on a late position";
            for (const auto tag : split_words(p.opening_tags))
                EXPECT_TRUE(opening_names.contains(std::string(tag))) << tag;
        }
    }
    const double mean = sum / kRows;
    // Example: a mean of 1500 and E[x²] of 2,500,000 give sqrt(2,500,000 − 2,250,000) = 500.
    const double sd = std::sqrt(squares / kRows - mean * mean);
    EXPECT_NEAR(mean, 1500, 60);
    EXPECT_NEAR(sd, 500, 60);
    // More than 1800 of the 3000 rows have a popularity of 80 or more.
    EXPECT_GT(popular, kRows * 6 / 10);
    EXPECT_GT(unpopular, 0u);
    EXPECT_GT(tagged, kRows / 10);
    EXPECT_LT(tagged, kRows / 2);
    EXPECT_NEAR(static_cast<double>(black_urls) / kRows, 0.5, 0.05);
    EXPECT_GT(mates, kRows / 5);
    EXPECT_GT(endgames, kRows / 10);
}

// Output depends only on the seed and the row count: the same seed gives the same text, a
// different seed gives different text.
TEST(SyntheticPuzzles, SameSeedSameRowsInAnyChunking) {
    const std::string whole = synthetic_puzzle_csv(3, 2500);
    EXPECT_EQ(whole, synthetic_puzzle_csv(3, 2500));
    EXPECT_NE(whole, synthetic_puzzle_csv(4, 2500));
    // A shorter file is the start of a longer one.
    const std::string shorter = synthetic_puzzle_csv(3, 1500);
    // The first 1500 rows of the 2500-row file are exactly the 1500-row file.
    EXPECT_EQ(whole.substr(0, shorter.size()), shorter);
}

// Solving through the board: each generated puzzle is loaded, and playing the
// stored solver moves on it solves it.
class SyntheticSolving : public testing::SolvingTest {};

TEST_F(SyntheticSolving, PlayingTheStoredLineSolvesEveryPuzzle) {
    std::size_t errors = 0;
    app().puzzle.puzzles = read_synthetic(synthetic_puzzle_csv(5, 400), errors);
    ASSERT_EQ(app().puzzle.puzzles.size(), 400u);
    // Sound and auto-load are off, so solving one puzzle does not load the next one.
    app().settings_tab.applied.play_sound = false;
    app().settings_tab.applied.auto_load_next = false;
    for (std::size_t index = 0; index < app().puzzle.puzzles.size(); ++index) {
        const Puzzle puzzle = app().puzzle.puzzles[index];
        SCOPED_TRACE(puzzle.puzzle_id + " " + puzzle.fen + " " + puzzle.moves);
        (void)load_puzzle(app(), index);
        // load_puzzle may move past a puzzle it cannot play; the index must not have moved.
        ASSERT_EQ(app().puzzle.current_puzzle, index) << app().status.status_text;  // nothing was skipped as unplayable
        ASSERT_EQ(app().puzzle.puzzle_state, PuzzleState::Solving);
        const auto moves = split_words(puzzle.moves);
        // Only the odd-indexed moves, the solver's, are played here; the app plays the even ones
        // itself, since puzzle_step reaches the full line length at the end.
        for (std::size_t step = 1; step < moves.size(); step += 2) {
            const auto from = chess::parse_square(moves[step].substr(0, 2));
            const auto to = chess::parse_square(moves[step].substr(2, 2));
            ASSERT_TRUE(from && to);
            // A five-character move carries its promotion letter; otherwise 'q' is set, which has
            // no effect when nothing promotes.
            const char promotion = moves[step].size() == 5 ? moves[step][4] : 'q';
            // The letter's position in "pnbrq" becomes the promotion piece: 'q' gives 4 and 'n'
            // gives 1.
            app().search_tab.promotion_piece = static_cast<std::uint8_t>(std::string_view("pnbrq").find(promotion));
            (void)check_user_move(app(), *from, *to);
            // No move of the stored line may be judged wrong for either colour.
            ASSERT_NE(app().status.status_text,
                      tr(app().locale.translations, app().locale.language, "wrong_move_white_play"));
            ASSERT_NE(app().status.status_text,
                      tr(app().locale.translations, app().locale.language, "wrong_move_black_play"));
        }
        // The whole line was played and the puzzle is no longer being solved.
        EXPECT_EQ(app().puzzle.puzzle_step, moves.size());
        EXPECT_NE(app().puzzle.puzzle_state, PuzzleState::Solving);
    }
}

}  // namespace
}  // namespace corvane
