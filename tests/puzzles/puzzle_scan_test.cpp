// The parallel scan against the plain reference reader on a generated file
// full of awkward rows: quoted line breaks across block boundaries, quoted
// text that looks like a whole row, bad numbers, wrong field counts, mixed
// line ends and blank lines. Same puzzles, same order, for every query.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "io/puzzles/puzzle_scan.h"
#include "support/any_puzzle_query.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

const char* const kThemes[] = {"fork",
                               "pin middlegame short",
                               "mateIn2 mate",
                               "endgame rookEndgame long",
                               "crushing opening",
                               "advantage discoveredAttack"};
const char* const kOpenings[] = {"", "Sicilian_Defense Sicilian_Defense_Najdorf_Variation", "French_Defense",
                                 "Italian_Game Italian_Game_Evans_Gambit", "Sicilian_Defense"};
// Doubled line ends put blank lines between rows. A lone "\r" tests old-style line ends.
const char* const kLineEnds[] = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n"};

// Rows are reproducible from the seed. Of the 100 possible kinds, 8 get a multi-line quoted themes
// field, 2 a quoted decoy row, 3 a bad rating, 3 a wrong field count, 2 two raw bytes added to the
// themes, 2 a stray quote, and the remaining 80 stay plain.
std::string make_file(std::size_t rows, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::string text = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string id = "p" + std::to_string(r);
        // Ratings fall in 400 to 2999.
        std::string rating = std::to_string(400 + pick(2600));
        std::string themes = kThemes[pick(std::size(kThemes))];
        // tail holds the last two fields, GameUrl and OpeningTags.
        std::string tail =
            std::string(pick(2) ? "https://lichess.org/abcd1234/black#" : "https://lichess.org/abcd1234#") +
            std::to_string(pick(90)) + "," + kOpenings[pick(std::size(kOpenings))];
        const std::size_t kind = pick(100);
        if (kind < 8) {
            // A long quoted field with line breaks, commas and quotes.
            themes = "\"fork,\r\n" + std::string(pick(300), 'q') + "\n\"\"pin\"\"\rmate\"";
        } else if (kind < 10) {
            // Quoted text that reads like a whole matching row when a block starts inside it.
            themes = "\"fork\n" + id +
                     "x,8/8/8/8/8/8/k7/K7 w - - 0 1,a1a2,1500,80,90,100,fork,"
                     "https://lichess.org/a/black#1,Sicilian_Defense\nfork\"";
        } else if (kind < 13) {
            rating = "x" + rating;
        } else if (kind < 16) {
            if (pick(2)) {
                tail += ",extra";
            } else {
                // Dropping the opening column leaves the row one field short; ",extra" above makes
                // it one field long.
                tail = tail.substr(0, tail.rfind(','));
            }
        } else if (kind < 18) {
            themes += " \xC3\x28";
        } else if (kind < 20) {
            themes = "fo\"rk";
        }
        text += id + ",r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8,e6e5 d4c6 b7c6 d1d6," +
                rating + ",80," + std::to_string(static_cast<int>(pick(201)) - 100) + "," +
                std::to_string(pick(100000)) + "," + themes + "," + tail;
        // The last row has a line end only half the time, so the file may end mid-line.
        if (r + 1 < rows || pick(2)) text += kLineEnds[pick(std::size(kLineEnds))];
    }
    return text;
}

std::vector<SearchQuery> queries() {
    std::vector<SearchQuery> list;
    list.push_back(testing::any_puzzle_query());
    SearchQuery q = testing::any_puzzle_query();
    q.theme = PuzzleTheme::Fork;
    list.push_back(q);
    q = testing::any_puzzle_query();
    q.opening = OpeningFilter::Sicilian;
    q.side = OpeningSide::White;
    list.push_back(q);
    // Starts from a default query rather than the any-puzzle one, to check the rating and
    // popularity bounds on their own.
    q = SearchQuery{};
    q.min_rating = 1000;
    q.max_rating = 1200;
    q.min_popularity = 50;
    list.push_back(q);
    q = testing::any_puzzle_query();
    q.min_rating = 5000;  // keeps nothing: the whole file is read
    list.push_back(q);
    // Limits range from one puzzle to more than the file may match.
    for (std::uint64_t limit : {1, 37, 999, 4000}) {
        q = testing::any_puzzle_query();
        q.limit = limit;
        list.push_back(q);
    }
    return list;
}

TEST(PuzzleScan, ParallelScanEqualsSequentialReader) {
    testing::TempHome home;
    const auto path = home.work() / "generated.csv";
    std::ofstream(path, std::ios::binary) << make_file(12000, 7);

    struct Setup {
        unsigned threads;
        std::size_t block_bytes;
    };
    // Setups cover many small blocks, odd sizes, a block of 1 MiB that holds the whole file, and a
    // single thread.
    for (const Setup setup : {Setup{8, 4096}, Setup{3, 10000}, Setup{2, 1 << 20}, Setup{1, 4096}}) {
        for (const auto& query : queries()) {
            SCOPED_TRACE(::testing::Message()
                         << "threads " << setup.threads << " block " << setup.block_bytes << " limit " << query.limit
                         << " theme " << static_cast<int>(query.theme) << " min rating " << query.min_rating);
            ScanControl reference_control;
            const auto reference = scan_puzzle_csv_sequential(path, query, reference_control);
            ScanControl control;
            ScanOptions options;
            options.threads = setup.threads;
            options.block_bytes = setup.block_bytes;
            const auto result = scan_puzzle_csv(path, query, control, options);
            EXPECT_EQ(result.status, reference.status);
            ASSERT_EQ(result.puzzles.size(), reference.puzzles.size());
            EXPECT_TRUE(result.puzzles == reference.puzzles);
            // Rows read and the progress snapshot are compared only when the whole file was
            // scanned, because a limit stop can end after different amounts of reading.
            if (reference.status == ScanStatus::Finished) {
                EXPECT_EQ(result.rows_read, reference.rows_read);
                EXPECT_EQ(control.snapshot(), reference_control.snapshot());
            }
        }
    }
}

TEST(PuzzleScan, CountsFromMisguidedBlocksDoNotCutTheResultShort) {
    // A quoted field of some kilobytes made of lines that each read as a
    // matching row: blocks starting inside it find many false matches, which
    // must neither end later blocks early nor reach the result.
    testing::TempHome home;
    const auto path = home.work() / "decoys.csv";
    std::string text = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
    // The common fields: FEN, two moves, rating 1500, deviation 80, popularity 90 and 100 plays.
    const std::string tail = ",8/8/8/8/8/8/k7/K7 w - - 0 1,a1a2 a2b2,1500,80,90,100,";
    text += "first" + tail + "fork,https://lichess.org/a#1,\n";
    // Opens a quoted themes field that only closes after all 400 decoy lines.
    text += "quoted" + tail + "\"pin";
    for (int i = 0; i < 400; ++i) text += "\ndecoy" + std::to_string(i) + tail + "fork,https://lichess.org/d#1,";
    text += "\",https://lichess.org/q#1,\n";
    // Rows with i % 3 != 0 are forks: 266 of the 400, which with "first" makes 267 matches, more
    // than the largest limit.
    for (int i = 0; i < 400; ++i)
        text += "real" + std::to_string(i) + tail + (i % 3 ? "fork" : "pin") + ",https://lichess.org/r#1,\n";
    std::ofstream(path, std::ios::binary) << text;

    for (std::uint64_t limit : {3, 10, 40, 120}) {
        SearchQuery query;
        query.theme = PuzzleTheme::Fork;
        query.limit = limit;
        ScanControl reference_control;
        const auto reference = scan_puzzle_csv_sequential(path, query, reference_control);
        ASSERT_EQ(reference.puzzles.size(), limit);
        for (int run = 0; run < 20; ++run) {
            SCOPED_TRACE(::testing::Message() << "limit " << limit << " run " << run);
            ScanControl control;
            ScanOptions options;
            // Thread counts cycle from 2 to 8 across the 20 runs, to vary where blocks fall
            // relative to the decoys.
            options.threads = 2 + run % 7;
            options.block_bytes = 4096;
            const auto result = scan_puzzle_csv(path, query, control, options);
            ASSERT_TRUE(result.puzzles == reference.puzzles);
        }
    }
}

TEST(PuzzleScan, GeneratedFileHoldsEveryKindOfRow) {
    // Guards the test above against a generator that stopped making odd rows.
    testing::TempHome home;
    const auto path = home.work() / "generated.csv";
    std::ofstream(path, std::ios::binary) << make_file(12000, 7);
    ScanControl control;
    const auto all = scan_puzzle_csv_sequential(path, testing::any_puzzle_query(), control);
    // Every row counts as read, including those the scan rejects.
    EXPECT_EQ(all.rows_read, 12000u);
    // Roughly 80 plain rows in 100 plus the quoted kinds should be kept; the bounds allow for
    // random spread.
    EXPECT_GT(all.puzzles.size(), 12000u * 85 / 100);
    EXPECT_LT(all.puzzles.size(), 12000u * 97 / 100);
    std::size_t multi_line = 0;
    for (const auto& p : all.puzzles) multi_line += p.themes.find('\n') != std::string::npos;
    // The two quoted kinds, about a tenth of the rows, both hold line breaks in their themes.
    EXPECT_GT(multi_line, 500u);
}

TEST(PuzzleScan, ReportsProgressWhileScanningAndExactCountsAtTheEnd) {
    testing::TempHome home;
    const auto path = home.work() / "generated.csv";
    std::ofstream(path, std::ios::binary) << make_file(60000, 11);

    SearchQuery query = testing::any_puzzle_query();
    query.theme = PuzzleTheme::Fork;
    ScanControl control;
    ScanOptions options;
    options.threads = 4;
    options.block_bytes = 8192;
    // A zero interval lets every report through, so reports taken mid-scan are certain to appear.
    options.progress_interval = std::chrono::milliseconds(0);
    std::vector<ScanProgress> reports;
    options.on_progress = [&](const ScanProgress& p) { reports.push_back(p); };
    const auto result = scan_puzzle_csv(path, query, control, options);

    ASSERT_EQ(result.status, ScanStatus::Finished);
    ASSERT_GE(reports.size(), 2u);
    const ScanProgress last = reports.back();
    // The final report has scanned equal to total at 60000, and matched equal to the puzzles
    // returned.
    EXPECT_EQ(last, (ScanProgress{60000, 60000, result.puzzles.size()}));
    EXPECT_EQ(control.snapshot(), last);
    bool saw_partial = false;
    for (const auto& p : reports) {
        if (p.scanned > 0 && p.scanned < 60000 && p.total > p.scanned / 2 && p.matched <= last.matched)
            saw_partial = true;
    }
    EXPECT_TRUE(saw_partial);
}

TEST(PuzzleScan, ReadErrorPartWayKeepsTheRowsReadBeforeItAndSaysHowMany) {
    testing::TempHome home;
    const auto path = home.work() / "plain.csv";
    constexpr std::size_t kRows = 12000;
    std::string text = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
    for (std::size_t r = 0; r < kRows; ++r) {
        text += "r" + std::to_string(r) +
                ",r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8,e6e5 d4c6 b7c6 d1d6,1500,80,95,"
                "1203,crushing fork middlegame short,https://lichess.org/qW3kD9tZ/black#16,Sicilian_Defense\n";
    }
    std::ofstream(path, std::ios::binary) << text;

    struct Setup {
        unsigned threads;
        std::size_t block_bytes;
    };
    for (const Setup setup : {Setup{1, 4096}, Setup{4, 4096}, Setup{3, 100000}}) {
        SCOPED_TRACE(::testing::Message() << "threads " << setup.threads << " block " << setup.block_bytes);
        ScanControl control;
        ScanOptions options;
        options.threads = setup.threads;
        options.block_bytes = setup.block_bytes;
        // Reads fail from the middle byte onward, so fewer than half of the rows can have been
        // read.
        options.fail_reads_from = text.size() / 2;
        const auto result = scan_puzzle_csv(path, testing::any_puzzle_query(), control, options);
        EXPECT_EQ(result.status, ScanStatus::ReadFailed);
        EXPECT_EQ(result.path, path);
        EXPECT_GT(result.rows_read, 0u);
        EXPECT_LT(result.rows_read, kRows / 2 + 1);
        // Every row read before the failure was kept, in file order.
        ASSERT_EQ(result.puzzles.size(), result.rows_read);
        for (std::size_t i = 0; i < result.puzzles.size(); ++i)
            ASSERT_EQ(result.puzzles[i].puzzle_id, "r" + std::to_string(i));
    }
    ScanControl control;
    ScanOptions options;
    // Failing from byte 0 yields no rows and no puzzles.
    options.fail_reads_from = 0;
    const auto at_once = scan_puzzle_csv(path, testing::any_puzzle_query(), control, options);
    EXPECT_EQ(at_once.status, ScanStatus::ReadFailed);
    EXPECT_EQ(at_once.rows_read, 0u);
    EXPECT_TRUE(at_once.puzzles.empty());
}

TEST(PuzzleScan, StopsAtTheLimitWithoutReadingTheRest) {
    testing::TempHome home;
    const auto path = home.work() / "generated.csv";
    std::ofstream(path, std::ios::binary) << make_file(60000, 3);
    SearchQuery query = testing::any_puzzle_query();
    query.limit = 10;
    ScanControl control;
    ScanOptions options;
    options.threads = 4;
    options.block_bytes = 4096;
    const auto result = scan_puzzle_csv(path, query, control, options);
    EXPECT_EQ(result.status, ScanStatus::LimitReached);
    EXPECT_EQ(result.puzzles.size(), 10u);
    // Stopping at 10 puzzles must leave most blocks unread: fewer than a quarter of the rows are
    // scanned.
    EXPECT_LT(control.scanned.load(), 60000u / 4);
}

}  // namespace
}  // namespace corvane
