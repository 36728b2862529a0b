// What the reference-database pane and the game browser show: opening codes,
// result bars, the game search and the information texts.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "views/reference_panes.h"

#include <ctime>
#include <string>
#include <vector>

#include "games/pgn_games.h"

namespace corvane {
namespace {

// Defaults stand for a game with unknown players, an unfinished result and no year.
LibraryGame game(std::vector<std::string> moves, std::string white = "Unknown", std::string black = "Unknown",
                 std::string result = "*", std::string year = "????") {
    LibraryGame g;
    g.moves = std::move(moves);
    g.white = std::move(white);
    g.black = std::move(black);
    g.result = std::move(result);
    g.year = std::move(year);
    return g;
}

// Noon local time of a day, so the date is the same in every time zone.
std::chrono::system_clock::time_point local_noon(int year, int month, int day) {
    // Value-initialising the tm zeroes the minute, second and other fields not set below.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    // -1 lets mktime decide whether daylight saving time applies on that day.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// While start-up still reads the explorer cache, the empty table says so, in
// the user's language; with the explorer hidden the library's text stands.
TEST(ReferencePanes, TheEmptyTableSaysTheExplorerCacheIsStillBeingRead) {
    App app = testing::boot_state_app();
    // none is the text shown when the explorer cache is not loading.
    const std::string none = no_move_rows_text(app);
    app.explorer.cache_loading = true;
    app.locale.language = Language::Dutch;
    EXPECT_EQ(no_move_rows_text(app), tr(app.locale.translations, Language::Dutch, "explorer_cache_loading"));
    EXPECT_NE(no_move_rows_text(app), none);
    app.explorer.explorer_shown = false;
    // Hiding the explorer brings back the plain text even though the cache is still loading.
    EXPECT_EQ(no_move_rows_text(app), none);
}

TEST(ReferencePanes, OpeningCodeFromTheFirstTwoMoves) {
    const struct {
        std::vector<std::string> moves;
        const char* code;
    } cases[] = {
        {{}, "A00"},
        {{"e4"}, "B00"},
        {{"e4", "c5"}, "B20"},
        {{"e4", "e5", "Nf3"}, "C20"},
        {{"e4", "Nf6"}, "B02"},
        {{"e4", "Nc6"}, "B00"},
        {{"d4"}, "D00"},
        {{"d4", "f5"}, "A80"},
        {{"d4", "Nc6"}, "D00"},
        {{"c4", "Nf6"}, "A15"},
        {{"c4", "e6"}, "A10"},
        {{"Nf3", "d5"}, "A06"},
        {{"Nf3", "g6"}, "A04"},
        {{"f4", "d5"}, "A02"},
        {{"b3"}, "A01"},
        {{"g3"}, "A00"},
        {{"E4", "c5"}, "A00"},  // exact text only
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& m : c.moves) line += m + " ";
        EXPECT_EQ(library_game_eco(game(c.moves)), c.code) << line;
    }
    // Moves from a set-up position open nothing, whatever they are.
    LibraryGame set_up = game({"e4", "c5"});
    // The pieces here stand as in the usual start; only the move counter differs, yet the game
    // still gets A00.
    set_up.start_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 5";
    EXPECT_EQ(library_game_eco(set_up), "A00");
}

TEST(ReferencePanes, ResultBarKeepsEachSegmentReadable) {
    using Segments = std::vector<ResultSegment>;
    const struct {
        const char* results_text;
        ResultShares shares;
        Segments bar;
    } cases[] = {
        {"W:50% D:0% L:50%",
         {50, 0, 50},
         {{"W:50%", 120, ContainerStyleId::WinBar},
          {"D:0%", 22, ContainerStyleId::DrawBar},
          {"L:50%", 120, ContainerStyleId::LossBar}}},
        {"W:33% D:0% L:67%",
         {33, 0, 67},
         {{"W:33%", 79.2f, ContainerStyleId::WinBar},
          {"D:0%", 22, ContainerStyleId::DrawBar},
          {"L:67%", 160.8f, ContainerStyleId::LossBar}}},
        {"W:100% L:0%",  // no D at all: a draw share of 0
         {100, 0, 0},
         {{"W:100%", 240, ContainerStyleId::WinBar},
          {"D:0%", 22, ContainerStyleId::DrawBar},
          {"L:0%", 32, ContainerStyleId::LossBar}}},
        {"W:5% D:90% L:5%",
         {5, 90, 5},
         {{"W:5%", 32, ContainerStyleId::WinBar},
          {"D:90%", 216, ContainerStyleId::DrawBar},
          {"L:5%", 32, ContainerStyleId::LossBar}}},
        {"W:x% D:% L",
         {0, 0, 0},
         {{"W:0%", 32, ContainerStyleId::WinBar},
          {"D:0%", 22, ContainerStyleId::DrawBar},
          {"L:0%", 32, ContainerStyleId::LossBar}}},
    };
    for (const auto& c : cases) {
        const ResultShares shares = result_shares(c.results_text);
        EXPECT_EQ(shares, c.shares) << c.results_text;
        const Segments bar = result_bar(shares);
        // ASSERT guards the indexing below.
        ASSERT_EQ(bar.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(bar[i].text, c.bar[i].text) << c.results_text;
            // Widths are floats, so they are compared with a tolerance.
            EXPECT_NEAR(bar[i].width, c.bar[i].width, 1e-3) << c.results_text;
            EXPECT_EQ(bar[i].style, c.bar[i].style);
        }
    }
}

TEST(ReferencePanes, SearchMatchesPlayersResultAndYearWithoutCase) {
    const std::vector<LibraryGame> games = {
        game({"e4"}, "Carlsen, Magnus (2882)", "Nakamura, Hikaru", "1/2-1/2", "2023"),
        game({"d4"}, "anna", "Ben", "1-0", "2022"),
        game({"c4"}, "Ben", "Anna", "0-1", "2023"),
        game({"Nf3"}, "Dora", "Eve", "1/2-1/2", "2019"),
        game({"e4"}, "Ölaf Ærø", "Łukasz Čech", "1-0", "2020"),
        game({"d4"}, "Иван Грозный", "Ἀλέξανδρος", "0-1", "2021"),
    };
    using Listed = std::vector<std::size_t>;
    const struct {
        const char* search;
        Listed listed;
    } cases[] = {
        {"", {0, 1, 2, 3, 4, 5}}, {"1/2", {0, 3}}, {"2023", {0, 2}}, {"ANNA", {1, 2}},
        {"2882", {0}},            {"0-1", {2, 5}}, {"zed", {}},      {"b", {1, 2}},
        // Letters beyond ASCII match in either case.
        {"ölaf", {4}}, {"ÆRØ", {4}}, {"łukasz čech", {4}}, {"ИВАН", {5}}, {"грозный", {5}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed_games(games, c.search), c.listed) << c.search;

    // With no games loaded the text is the same whatever the search; with games present and none
    // listed it reports no match; with games listed there is no text.
    EXPECT_EQ(browser_empty_text(0, "", 0), "No entries loaded in local schema.");
    EXPECT_EQ(browser_empty_text(0, "anna", 0), "No entries loaded in local schema.");
    EXPECT_EQ(browser_empty_text(4, "zed", 0), "No matching games found.");
    EXPECT_EQ(browser_empty_text(4, "", 4), std::nullopt);
}

TEST(ReferencePanes, BrowserRowsNumberGamesInTheWholeList) {
    const std::vector<LibraryGame> games = {game({"e4", "c5"}, "A", "B", "1-0", "2021"),
                                            game({"d4", "f5"}, "C", "D", "0-1", "2020")};
    // The row number "2." is the position in the whole list plus one, and the code comes from the
    // game's moves (d4 f5 is A80).
    EXPECT_EQ(browser_row(games, 1), (BrowserRow{1, "2.", "2020", "C", "0-1", "D", "A80"}));
    std::vector<BrowserRow> rows = {browser_row(games, 0), browser_row(games, 1)};
    EXPECT_TRUE(browser_rows_match(rows, games));
    std::vector<LibraryGame> changed = games;
    changed[1].moves = {"d4", "d5"};  // another opening, same players
    // A change of opening alters the code in the row, so the rows no longer match, and a shorter
    // game list does not match either.
    EXPECT_FALSE(browser_rows_match(rows, changed));
    EXPECT_FALSE(browser_rows_match(rows, {games[0]}));

    EXPECT_EQ(result_badge("1-0"), ContainerStyleId::SuccessBadge);
    EXPECT_EQ(result_badge("0-1"), ContainerStyleId::DangerBadge);
    EXPECT_EQ(result_badge("1/2-1/2"), ContainerStyleId::NeutralBadge);
    EXPECT_EQ(result_badge("*"), ContainerStyleId::NeutralBadge);
}

TEST(ReferencePanes, FileNameIsTheLastPartOfThePath) {
    const struct {
        std::optional<std::string> path;
        const char* text;
    } cases[] = {
        {"/home/ana/chess/club.pgn", "📂 File Name: club.pgn"},
        {"/home/ana/chess/", "📂 File Name: chess"},
        {"games.pgn", "📂 File Name: games.pgn"},
        {"/home/ana/./", "📂 File Name: ana"},
        {std::string("/data/caf\xe9.pgn"), "📂 File Name: caf\xef\xbf\xbd.pgn"},
        {"/", "📂 File Name: No file loaded"},
        {"/home/..", "📂 File Name: No file loaded"},
        {"", "📂 File Name: No file loaded"},
        {std::nullopt, "📂 File Name: No file loaded"},
    };
    for (const auto& c : cases) EXPECT_EQ(browser_file_text(c.path), c.text) << c.path.value_or("(none)");
    EXPECT_EQ(browser_count_text(2000), "📊 Loaded Games: 2000");
}

TEST(ReferencePanes, DatesAndTheExplorerToggleFollowTheLocalClock) {
    const auto day = local_noon(2026, 3, 5);
    // Both the date and the year come from the local calendar of the given time point.
    EXPECT_EQ(browser_date_text(day), "📅 Date Track: 2026-03-05");
    EXPECT_EQ(mega_database_text(true, day), "🌐 Mega Database 2026");
    // With the toggle off the globe icon is left out.
    EXPECT_EQ(mega_database_text(false, local_noon(2027, 1, 1)), "Mega Database 2027");
}

// Library games and explorer top games are numbered in lists of their own: a
// library game far down a full library opens itself, never a top game.
TEST(ReferencePanes, GameLinesOpenTheGameTheyNameInItsOwnList) {
    EXPECT_EQ(game_line_message({"Carlsen vs Anand", GameSource::ExplorerTopGame, 2}),
              (msg::SelectGame{GameSource::ExplorerTopGame, 2}));

    const testing::SourceTranslations translations;
    App library_app = testing::boot_state_app();
    library_app.explorer.explorer_shown = false;
    library_app.board_mode = BoardMode::Analysis;
    // The 1500 games all open d4 d5, except game 1200. After e4 a5, that one is the only match,
    // and its line must keep its index in the library list.
    std::vector<LibraryGame> games(1500, game({"d4", "d5"}));
    games[1200] = parse_pgn_games(
        "[White \"Late\"]\n[Black \"Comer\"]\n[Result \"1-0\"]\n[Date \"2024.01.02\"]\n\n1. e4 a5 2. Nf3 1-0\n")[0];
    (void)library_app.update(testing::library_loaded(library_app, games));
    (void)library_app.update(msg::PlayUciMove{"e4"});
    (void)library_app.update(msg::PlayUciMove{"a5"});
    ASSERT_EQ(library_app.reference.reference_game_lines,
              (std::vector<ReferenceGameLine>{{"Late vs Comer (1-0) [2024]", GameSource::Library, 1200}}));
    (void)library_app.update(game_line_message(library_app.reference.reference_game_lines[0]));
    EXPECT_EQ(library_app.game.white_name, "Late");
    EXPECT_EQ(library_app.game.redo_history.size(), 3u);

    App app;
    for (const auto& [name, shown] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"Starting Position", false}, {"Sicilian Defense", true}}) {
        app.openings.opening_name_text = name;
        EXPECT_EQ(shows_reference_opening(app), shown) << name;
    }
}

}  // namespace
}  // namespace corvane
