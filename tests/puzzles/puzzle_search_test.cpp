// The search rules over a small file of Lichess-shaped puzzles, run through
// both the parallel scan and the plain reference reader.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "io/puzzles/puzzle_scan.h"
#include "puzzles/search_tab.h"
#include "settings/variations.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

// Sample file of Lichess-shaped rows, under the fixtures folder given by the build. QueryTable and
// the status test only read it, so one copy serves every case.
const std::filesystem::path kSample = std::filesystem::path(CORVANE_FIXTURES_DIR) / "puzzles" / "lichess_sample.csv";

// Keeps the IDs in the order the scan returned them, so comparing against a case's list checks
// both which rows matched and their file order.
std::vector<std::string> puzzle_ids(const std::vector<Puzzle>& puzzles) {
    std::vector<std::string> out;
    for (const auto& p : puzzles) out.push_back(p.puzzle_id);
    return out;
}

// One row of the query table: the name goes into SCOPED_TRACE, and expected is the exact, ordered
// list of puzzle IDs both readers must return.
struct QueryCase {
    const char* name;
    SearchQuery query;
    std::vector<std::string> expected;
};

// Every case starts from these defaults, so a case differs only in the fields its lambda sets.
SearchQuery base() {
    SearchQuery q;  // rating 0..4500, popularity >= 0, theme All, opening Any, limit 5000
    return q;
}

// The auto parameter makes this a function template taking any callable. Each case gets its own
// query by value, so no edit leaks into the next case.
SearchQuery with(auto change) {
    SearchQuery q = base();
    change(q);
    return q;
}

// Comparing the default list with the list for minimum popularity -100 shows that c0N3c and c0N6f
// are the only sample rows with negative popularity. That is why several cases lower the minimum
// to -100.
TEST(PuzzleSearch, QueryTable) {
    const std::vector<QueryCase> cases = {
        {"defaults keep every row with popularity >= 0",
         base(),
         {"0009B", "c0N1a", "c0N2b", "c0N4d", "c0N5e", "c0N7g"}},
        {"minimum popularity -100 keeps popularity -100",
         with([](auto& q) { q.min_popularity = -100; }),
         {"0009B", "c0N1a", "c0N2b", "c0N3c", "c0N4d", "c0N5e", "c0N6f", "c0N7g"}},
        {"rating range includes both ends",
         with([](auto& q) {
             q.min_rating = 1500;
             q.max_rating = 2100;
         }),
         {"c0N1a", "c0N2b", "c0N4d", "c0N7g"}},
        {"min above max finds nothing",
         with([](auto& q) {
             // The bounds are not swapped: an inverted range simply matches no row.
             q.min_rating = 2000;
             q.max_rating = 1000;
         }),
         {}},
        {"theme tag is a substring test",
         with([](auto& q) {
             // Lowering the popularity minimum here lets c0N3c count, and it carries the mate tag.
             q.theme = PuzzleTheme::Mate;
             q.min_popularity = -100;
         }),
         {"c0N2b", "c0N3c", "c0N7g"}},
        {"theme fork", with([](auto& q) { q.theme = PuzzleTheme::Fork; }), {"c0N1a"}},
        {"AtackingF2F7 searches attackingF2F7",
         with([](auto& q) {
             q.theme = PuzzleTheme::AtackingF2F7;
             q.min_popularity = -100;
         }),
         {"c0N6f"}},
        {"PillsburyMate searches pillsburysMate",
         with([](auto& q) { q.theme = PuzzleTheme::PillsburyMate; }),
         {"c0N7g"}},
        {"opening family matches its variations",
         with([](auto& q) {
             // The three Sicilian rows include c0N3c, which is only reached with the lower
             // popularity minimum.
             q.opening = OpeningFilter::Sicilian;
             q.min_popularity = -100;
         }),
         {"c0N1a", "c0N2b", "c0N3c"}},
        {"a variation name replaces the family tag",
         with([](auto& q) {
             q.opening = OpeningFilter::Sicilian;
             // With a variation set, only c0N1a of the three family rows remains, so the variation
             // tag is tested in place of the family tag.
             q.variation = "Sicilian_Defense_Najdorf_Variation";
             q.min_popularity = -100;
         }),
         {"c0N1a"}},
        {"side White keeps game URLs with black",
         with([](auto& q) {
             q.opening = OpeningFilter::Sicilian;
             // White and Black split the three Sicilian rows two to one with none lost, so
             // together the two sides cover the whole family.
             q.side = OpeningSide::White;
             q.min_popularity = -100;
         }),
         {"c0N1a", "c0N3c"}},
        {"side Black keeps the others",
         with([](auto& q) {
             q.opening = OpeningFilter::Sicilian;
             q.side = OpeningSide::Black;
             q.min_popularity = -100;
         }),
         {"c0N2b"}},
        {"no side acts as Any",
         with([](auto& q) {
             q.opening = OpeningFilter::Sicilian;
             // A side with no value gives the same three rows as a family search with no side.
             q.side = std::nullopt;
             q.min_popularity = -100;
         }),
         {"c0N1a", "c0N2b", "c0N3c"}},
        {"side without an opening is not tested",
         with([](auto& q) { q.side = OpeningSide::Black; }),
         {"0009B", "c0N1a", "c0N2b", "c0N4d", "c0N5e", "c0N7g"}},
        {"real row by its opening",
         with([](auto& q) {
             // This is the only case that reaches the real-shaped row 0009B through an opening
             // filter, at the default popularity minimum.
             q.opening = OpeningFilter::KingsPawnGame;
             q.side = OpeningSide::White;
         }),
         {"0009B"}},
        {"theme opening",
         with([](auto& q) {
             // The Opening theme finds c0N4d and c0N6f, the second only because the minimum is
             // lowered.
             q.theme = PuzzleTheme::Opening;
             q.min_popularity = -100;
         }),
         {"c0N4d", "c0N6f"}},
        {"limit keeps the first rows in file order", with([](auto& q) { q.limit = 2; }), {"0009B", "c0N1a"}},
        {"limit 0 returns nothing", with([](auto& q) { q.limit = 0; }), {}},
    };
    // Each case gets a fresh ScanControl because matched is checked against this case's count
    // alone. The sequential reader gets its own control so its matches are not added to the
    // parallel count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScanControl control;
        ScanOptions options;
        options.threads = 4;
        const auto parallel = scan_puzzle_csv(kSample, c.query, control, options);
        EXPECT_EQ(puzzle_ids(parallel.puzzles), c.expected);
        ScanControl reference_control;
        EXPECT_EQ(puzzle_ids(scan_puzzle_csv_sequential(kSample, c.query, reference_control).puzzles), c.expected);
        // matched counts what the parallel scan accepted, limited by the query, so it must equal
        // the number of returned rows.
        EXPECT_EQ(control.matched.load(), c.expected.size());
    }
}

// The path does not exist, yet the status is LimitReached with zero rows read. So a limit of 0 is
// handled before the file is opened.
TEST(PuzzleSearch, LimitZeroReturnsAtOnceWithoutReading) {
    SearchQuery query;
    query.limit = 0;
    ScanControl control;
    const auto result = scan_puzzle_csv("/nonexistent/puzzles.csv", query, control);
    EXPECT_EQ(result.status, ScanStatus::LimitReached);
    EXPECT_TRUE(result.puzzles.empty());
    EXPECT_EQ(result.rows_read, 0u);
}

TEST(PuzzleSearch, StatusTellsWhyNothingWasFound) {
    testing::TempHome home;
    // The header lacks the puzzle columns. Both readers must report NotPuzzleFile for it rather
    // than an empty Finished scan.
    std::ofstream(home.work() / "not_puzzles.csv") << "a,b,c\n1,2,3\n";
    ScanControl control;
    EXPECT_EQ(scan_puzzle_csv(home.work() / "missing.csv", base(), control).status, ScanStatus::CannotOpen);
    // A directory opens as a path but not as a file, and it reports CannotOpen like a missing
    // file.
    EXPECT_EQ(scan_puzzle_csv(home.work(), base(), control).status, ScanStatus::CannotOpen);  // a folder
    EXPECT_EQ(scan_puzzle_csv(home.work() / "not_puzzles.csv", base(), control).status, ScanStatus::NotPuzzleFile);
    EXPECT_EQ(scan_puzzle_csv_sequential(home.work() / "not_puzzles.csv", base(), control).status,
              ScanStatus::NotPuzzleFile);
    EXPECT_EQ(scan_puzzle_csv(kSample, base(), control).status, ScanStatus::Finished);
    // The same control is reused here. Setting cancel before a scan of the readable sample turns
    // its Finished status into Cancelled.
    control.cancel = true;
    EXPECT_EQ(scan_puzzle_csv(kSample, base(), control).status, ScanStatus::Cancelled);
}

// Every family and variation of the search form, searched over rows tagged as
// Lichess tags them: each search finds its own rows and nobody else's, so
// "Indian_Defense" leaves out the King's, Queen's and Nimzo-Indian families,
// "Slav_Defense" the Semi-Slav, and the Smith-Morra Gambit its Accepted and
// Declined forms. A row that carries only a variation tag still belongs to
// its family.
TEST(PuzzleSearch, OpeningTagsMatchAsWholeTags) {
    // Builds one CSV in a temporary work folder with a row for every family and every specific
    // variation. Each search must then return exactly the rows built for it.
    testing::TempHome home;
    // Records, for each generated row, the family and variation it was built for. The expected
    // lists are derived from these, not from the tags.
    struct Row {
        std::string id;
        OpeningFilter family;
        std::string variation;  // empty: the family tag alone
    };
    std::vector<Row> rows;
    std::string csv = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
    // Every row shares the same position, moves, rating 1500, popularity 95, themes and URL. Only
    // OpeningTags differs, and the default rating and popularity filters let every row through.
    auto add = [&](OpeningFilter family, std::string variation, std::string tags) {
        // The ID comes from the row count before the push, giving t0, t1 and so on. IDs are
        // therefore unique and in file order, the order the expected lists are built in.
        const std::string id = "t" + std::to_string(rows.size());
        csv += id +
               ",r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8,e6e5 d4c6 b7c6 d1d6,1500,80,95,"
               "1203,crushing fork opening short,https://lichess.org/qW3kD9tZ/black#16," +
               tags + "\n";
        rows.push_back({id, family, std::move(variation)});
    };
    for (const OpeningFilter family : all_values<OpeningFilter>()) {
        if (family == OpeningFilter::Any) continue;
        const std::string family_tag(opening_family_tag(family));
        add(family, "", family_tag);
        for (const Variation& variation : variation_list(family)) {
            // Non-specific entries are skipped here and in the search loop alike. Both loops
            // therefore build and test the same set of variations.
            if (!is_specific_variation(variation.name)) continue;
            // Each variation gets two rows, one with the family tag beside it and one with the
            // variation tag alone. The second one checks that a variation-only row still counts
            // for its family.
            add(family, variation.name, family_tag + " " + variation.name);
            add(family, variation.name, variation.name);
        }
    }
    const auto path = home.work() / "tagged.csv";
    // Binary mode writes each "\n" unchanged on every platform, so the scanners see the same bytes
    // everywhere.
    std::ofstream(path, std::ios::binary) << csv;

    // An empty variation stands for a family-only search and is turned into kAnyVariationName.
    // Every search also checks that the parallel and sequential readers agree.
    auto search = [&](OpeningFilter family, const std::string& variation) {
        SearchQuery query = base();
        query.opening = family;
        query.variation = variation.empty() ? std::string(kAnyVariationName) : variation;
        ScanControl control;
        const auto parallel = puzzle_ids(scan_puzzle_csv(path, query, control).puzzles);
        EXPECT_EQ(parallel, puzzle_ids(scan_puzzle_csv_sequential(path, query, control).puzzles));
        return parallel;
    };
    std::size_t variations_searched = 0;
    for (const OpeningFilter family : all_values<OpeningFilter>()) {
        if (family == OpeningFilter::Any) continue;
        SCOPED_TRACE(std::string(opening_family_tag(family)));
        // A family search expects all of its rows in file order, including the variation-only
        // ones. Any row from another family whose tag merely contains this one would break the
        // equality.
        std::vector<std::string> expected;
        for (const auto& row : rows)
            if (row.family == family) expected.push_back(row.id);
        EXPECT_EQ(search(family, ""), expected);
        for (const Variation& variation : variation_list(family)) {
            if (!is_specific_variation(variation.name)) continue;
            SCOPED_TRACE(variation.name);
            expected.clear();
            // A variation search expects exactly its two rows, never the family-only row or a
            // sibling variation.
            for (const auto& row : rows)
                if (row.variation == variation.name) expected.push_back(row.id);
            EXPECT_EQ(search(family, variation.name), expected);
            ++variations_searched;
        }
    }
    // Keeps the test from passing with empty variation lists, where the inner loops would check
    // nothing.
    EXPECT_GT(variations_searched, 100u);  // the lists were really there
}

TEST(SearchTab, OpeningChoiceResetsTheVariationAndQueryCopiesTheTab) {
    SearchTab tab;
    tab.language = Language::French;
    // Starts from a Sicilian variation so that choosing another opening has something to reset.
    tab.variation = {"Sicilian_Defense_Najdorf_Variation", OpeningFilter::Sicilian, Language::French};
    EXPECT_TRUE(
        apply_search_tab_message(tab, search_tab_msg::OpeningSelected{{OpeningFilter::French, Language::French}}));
    // The variation returns to Any_Variation with family Any but keeps the tab's language.
    EXPECT_EQ(tab.variation, (VariationChoice{"Any_Variation", OpeningFilter::Any, Language::French}));
    EXPECT_FALSE(apply_search_tab_message(tab, search_tab_msg::Search{}));

    // These messages set the tab fields that query copies. The two calls above show that
    // apply_search_tab_message returns true for an opening choice and false for Search.
    apply_search_tab_message(tab, search_tab_msg::MinRatingChanged{1200});
    apply_search_tab_message(tab, search_tab_msg::MaxRatingChanged{1900});
    apply_search_tab_message(tab, search_tab_msg::MinPopularityChanged{-50});
    apply_search_tab_message(tab, search_tab_msg::ThemeSelected{{PuzzleTheme::Pin, Language::French}});
    apply_search_tab_message(tab, search_tab_msg::SideSelected{OpeningSide::Black});
    // The argument becomes the query's limit, and every other field is copied from the tab.
    const SearchQuery query = tab.query(77);
    EXPECT_EQ(query.limit, 77u);
    EXPECT_EQ(query.min_rating, 1200);
    EXPECT_EQ(query.max_rating, 1900);
    EXPECT_EQ(query.min_popularity, -50);
    EXPECT_EQ(query.theme, PuzzleTheme::Pin);
    EXPECT_EQ(query.opening, OpeningFilter::French);
    EXPECT_EQ(query.side, OpeningSide::Black);
    EXPECT_EQ(query.variation, "Any_Variation");
}

// Index 0 (the pawn) takes the cburnett folder whatever the theme, while indices 1 and 4 (knight
// and queen) take the chosen set's folder.
TEST(SearchTab, PromotionIconsUseTheSetFolderExceptThePawn) {
    const auto icons = piece_icon_handles(PieceTheme::FontAlpha);
    EXPECT_EQ(icons[0], "pieces/cburnett/wP.svg");
    EXPECT_EQ(icons[1], "pieces/Paper - chess alpha/wN.svg");
    EXPECT_EQ(icons[4], "pieces/Paper - chess alpha/wQ.svg");
}

}  // namespace
}  // namespace corvane
