// The search rules over a small file of Lichess-shaped puzzles, run through
// both the parallel scan and the plain reference reader.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "puzzles/favorites_search.h"
#include "puzzles/puzzle_scan.h"
#include "puzzles/search_tab.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

const std::filesystem::path kSample = std::filesystem::path(CORVANE_FIXTURES_DIR) / "puzzles" / "lichess_sample.csv";

std::vector<std::string> ids(const std::vector<Puzzle>& puzzles) {
    std::vector<std::string> out;
    for (const auto& p : puzzles) out.push_back(p.puzzle_id);
    return out;
}

struct QueryCase {
    const char* name;
    SearchQuery query;
    std::vector<std::string> expected;
};

SearchQuery base() {
    SearchQuery q;  // rating 0..4500, popularity >= 0, theme All, opening Any, limit 5000
    return q;
}

SearchQuery with(auto change) {
    SearchQuery q = base();
    change(q);
    return q;
}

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
             q.min_rating = 2000;
             q.max_rating = 1000;
         }),
         {}},
        {"theme tag is a substring test",
         with([](auto& q) {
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
             q.opening = OpeningFilter::Sicilian;
             q.min_popularity = -100;
         }),
         {"c0N1a", "c0N2b", "c0N3c"}},
        {"a variation name replaces the family tag",
         with([](auto& q) {
             q.opening = OpeningFilter::Sicilian;
             q.variation = "Sicilian_Defense_Najdorf_Variation";
             q.min_popularity = -100;
         }),
         {"c0N1a"}},
        {"side White keeps game URLs with black",
         with([](auto& q) {
             q.opening = OpeningFilter::Sicilian;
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
             q.side = std::nullopt;
             q.min_popularity = -100;
         }),
         {"c0N1a", "c0N2b", "c0N3c"}},
        {"side without an opening is not tested",
         with([](auto& q) { q.side = OpeningSide::Black; }),
         {"0009B", "c0N1a", "c0N2b", "c0N4d", "c0N5e", "c0N7g"}},
        {"real row by its opening",
         with([](auto& q) {
             q.opening = OpeningFilter::KingsPawnGame;
             q.side = OpeningSide::White;
         }),
         {"0009B"}},
        {"theme opening",
         with([](auto& q) {
             q.theme = PuzzleTheme::Opening;
             q.min_popularity = -100;
         }),
         {"c0N4d", "c0N6f"}},
        {"limit keeps the first rows in file order", with([](auto& q) { q.limit = 2; }), {"0009B", "c0N1a"}},
        {"limit 0 returns nothing", with([](auto& q) { q.limit = 0; }), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScanControl control;
        ScanOptions options;
        options.threads = 4;
        const auto parallel = scan_puzzle_csv(kSample, c.query, control, options);
        EXPECT_EQ(ids(parallel.puzzles), c.expected);
        ScanControl reference_control;
        EXPECT_EQ(ids(scan_puzzle_csv_sequential(kSample, c.query, reference_control).puzzles), c.expected);
        EXPECT_EQ(control.matched.load(), c.expected.size());
    }
}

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
    std::ofstream(home.work() / "not_puzzles.csv") << "a,b,c\n1,2,3\n";
    ScanControl control;
    EXPECT_EQ(scan_puzzle_csv(home.work() / "missing.csv", base(), control).status, ScanStatus::CannotOpen);
    EXPECT_EQ(scan_puzzle_csv(home.work(), base(), control).status, ScanStatus::CannotOpen);  // a folder
    EXPECT_EQ(scan_puzzle_csv(home.work() / "not_puzzles.csv", base(), control).status, ScanStatus::NotPuzzleFile);
    EXPECT_EQ(scan_puzzle_csv_sequential(home.work() / "not_puzzles.csv", base(), control).status,
              ScanStatus::NotPuzzleFile);
    EXPECT_EQ(scan_puzzle_csv(kSample, base(), control).status, ScanStatus::Finished);
    control.cancel = true;
    EXPECT_EQ(scan_puzzle_csv(kSample, base(), control).status, ScanStatus::Cancelled);
}

TEST(PuzzleSearch, FavoritesSourceSaysItIsNotAvailable) {
    const auto result = search_favorites("qiv.db", base());
    EXPECT_TRUE(result.puzzles.empty());
    EXPECT_EQ(result.status, FavoritesStatus::Unavailable);
    EXPECT_FALSE(favorites_status_text(result.status).empty());
}

TEST(SearchTab, OpeningChoiceResetsTheVariationAndQueryCopiesTheTab) {
    SearchTab tab;
    tab.language = Language::French;
    tab.variation = {"Sicilian_Defense_Najdorf_Variation", OpeningFilter::Sicilian, Language::French};
    EXPECT_TRUE(
        apply_search_tab_message(tab, search_tab_msg::OpeningSelected{{OpeningFilter::French, Language::French}}));
    EXPECT_EQ(tab.variation, (VariationChoice{"Any_Variation", OpeningFilter::Any, Language::French}));
    EXPECT_FALSE(apply_search_tab_message(tab, search_tab_msg::Search{}));

    apply_search_tab_message(tab, search_tab_msg::MinRatingChanged{1200});
    apply_search_tab_message(tab, search_tab_msg::MaxRatingChanged{1900});
    apply_search_tab_message(tab, search_tab_msg::MinPopularityChanged{-50});
    apply_search_tab_message(tab, search_tab_msg::ThemeSelected{{PuzzleTheme::Pin, Language::French}});
    apply_search_tab_message(tab, search_tab_msg::SideSelected{OpeningSide::Black});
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

TEST(SearchTab, PromotionIconsUseTheSetFolderExceptThePawn) {
    const auto icons = piece_icon_handles(PieceTheme::FontAlpha);
    EXPECT_EQ(icons[0], "pieces/cburnett/wP.svg");
    EXPECT_EQ(icons[1], "pieces/Paper - chess alpha/wN.svg");
    EXPECT_EQ(icons[4], "pieces/Paper - chess alpha/wQ.svg");
}

}  // namespace
}  // namespace corvane
