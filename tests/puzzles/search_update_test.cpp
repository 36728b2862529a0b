// The search tab's update step: starting a search (filters remembered,
// progress reported, the list in file order) and taking its result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app.h"
#include "puzzles/favorites_search.h"
#include "shell/settings_file.h"
#include "shell/translations.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(CORVANE_FIXTURES_DIR) / "puzzles" / "lichess_sample.csv";

// Runs the stream effects of a task here and hands back the messages they sent.
std::vector<Message> run_streams(const Task& task) {
    auto channel = make_channel<Message>(1000);
    for (const auto& effect : task.effects) {
        if (const auto* stream = std::get_if<effect::Stream>(&effect)) stream->run(channel.sender);
    }
    std::vector<Message> sent;
    while (auto message = channel.receiver.try_receive()) sent.push_back(std::move(*message));
    return sent;
}

// The process-wide settings point at the puzzle file; put the sample there.
void install_sample() {
    const fs::path target = settings().puzzle_db_location;
    fs::create_directories(target.parent_path());
    fs::copy_file(kSample, target, fs::copy_options::overwrite_existing);
}

Puzzle with_id(std::string id) {
    Puzzle puzzle;
    puzzle.puzzle_id = std::move(id);
    return puzzle;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SearchUpdate, SearchRemembersFiltersReportsProgressAndDeliversTheList) {
    testing::TempHome home;
    install_sample();
    (void)TessarollConfig::load();  // writes a settings file with the defaults

    App app;
    app.puzzles = {with_id("old")};
    (void)app.update(msg::SearchTab{search_tab_msg::MinRatingChanged{1500}});
    (void)app.update(msg::SearchTab{search_tab_msg::MaxRatingChanged{2100}});
    (void)app.update(msg::SearchTab{search_tab_msg::ThemeSelected{{PuzzleTheme::Middlegame, Language::English}}});
    app.search_tab.scanned = 99;
    const Task task = app.update(msg::SearchTab{search_tab_msg::Search{}});
    EXPECT_TRUE(app.search_tab.searching);
    EXPECT_EQ(app.search_tab.scanned, 0u);
    const TessarollConfig saved = TessarollConfig::load();
    EXPECT_EQ(saved.last_min_rating, 1500);
    EXPECT_EQ(saved.last_max_rating, 2100);
    EXPECT_EQ(saved.last_theme, PuzzleTheme::Middlegame);

    const auto sent = run_streams(task);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<msg::SearchFinished>(sent.back()));
    for (auto message : sent) (void)app.update(std::move(message));

    EXPECT_FALSE(app.search_tab.searching);
    std::vector<std::string> ids;
    for (const auto& p : app.puzzles) ids.push_back(p.puzzle_id);
    EXPECT_EQ(ids, (std::vector<std::string>{"c0N1a", "c0N2b", "c0N7g"}));
    EXPECT_EQ(app.current_puzzle, 0u);
    EXPECT_EQ(app.puzzle_index_text, "1");
    EXPECT_EQ(app.board_mode, BoardMode::Puzzle);
    // The last progress report holds the whole file.
    EXPECT_EQ(app.search_tab.scanned, 8u);
    EXPECT_EQ(app.search_tab.total, 8u);
    EXPECT_EQ(app.search_tab.matched, 3u);
}

TEST(SearchUpdate, UnreadableSettingsFileIsNotRewritten) {
    testing::TempHome home;
    install_sample();
    const fs::path path = settings_file_path();
    std::ofstream(path) << "{ not json";
    App app;
    (void)app.update(msg::SearchTab{search_tab_msg::MinRatingChanged{1234}});
    (void)app.update(msg::SearchTab{search_tab_msg::Search{}});
    EXPECT_EQ(read_file(path), "{ not json");
}

TEST(SearchUpdate, NothingFoundKeepsThePreviousListAndSaysSo) {
    testing::TempHome home;
    App app;
    app.puzzles = {with_id("a"), with_id("b")};
    app.current_puzzle = 1;
    app.search_tab.searching = true;
    app.last_move = {true, 12, true, 28};
    (void)app.update(msg::SearchFinished{std::vector<Puzzle>{}});
    EXPECT_EQ(app.puzzles.size(), 2u);
    EXPECT_EQ(app.current_puzzle, 1u);
    EXPECT_FALSE(app.search_tab.searching);
    EXPECT_FALSE(app.last_move.from_set || app.last_move.to_set);
    EXPECT_EQ(app.puzzle_state, PuzzleState::Nothing);
    EXPECT_EQ(app.status_text, tr(app.language, "no_puzzle_found"));

    app.search_tab.searching = true;
    (void)app.update(msg::SearchFinished{std::nullopt});
    EXPECT_EQ(app.puzzles.size(), 2u);
    EXPECT_EQ(app.puzzle_state, PuzzleState::Nothing);
}

TEST(SearchUpdate, PuzzleFileThatCannotBeSearchedIsNamedOnTheStatusLine) {
    testing::TempHome home;
    fs::copy(fs::path(CORVANE_SOURCE_DIR) / "resources" / "translations", home.work() / "translations",
             fs::copy_options::recursive);
    reset_translations();
    const fs::path target = settings().puzzle_db_location;
    fs::create_directories(target.parent_path());
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file at all
        const char* words;     // French words of the expected message
    };
    const Case cases[] = {
        {"missing file", nullptr, "introuvable"},
        {"not a puzzle file", "a,b,c\n1,2,3\n", "n'est pas un fichier de probl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        if (c.contents != nullptr) std::ofstream(target, std::ios::binary) << c.contents;
        App app;
        app.language = Language::French;
        app.puzzles = {with_id("kept")};
        const auto sent = run_streams(app.update(msg::SearchTab{search_tab_msg::Search{}}));
        for (auto message : sent) (void)app.update(std::move(message));
        EXPECT_FALSE(app.search_tab.searching);
        EXPECT_EQ(app.puzzle_state, PuzzleState::Nothing);
        ASSERT_EQ(app.puzzles.size(), 1u);
        EXPECT_EQ(app.puzzles[0].puzzle_id, "kept");
        EXPECT_NE(app.status_text.find(target.string()), std::string::npos) << app.status_text;
        EXPECT_NE(app.status_text.find(c.words), std::string::npos) << app.status_text;
    }
    reset_translations();
}

TEST(SearchUpdate, FavouritesSourceFindsNothingAndTellsWhy) {
    testing::TempHome home;
    App app;
    (void)app.update(msg::SearchTab{search_tab_msg::SourceSelected{SearchSource::Favorites}});
    const auto sent = run_streams(app.update(msg::SearchTab{search_tab_msg::Search{}}));
    for (auto message : sent) (void)app.update(std::move(message));
    EXPECT_FALSE(app.search_tab.searching);
    EXPECT_EQ(app.puzzle_state, PuzzleState::Nothing);
    EXPECT_EQ(app.status_text, favorites_status_text(FavoritesStatus::Unavailable));
}

TEST(SearchUpdate, ProgressOfAnEarlierSearchIsIgnored) {
    App app;
    app.search_tab.searching = true;
    app.search_tab.search_serial = 2;
    (void)app.update(msg::SearchTab{search_tab_msg::ProgressReported{1, {50, 100, 5}}});
    EXPECT_EQ(app.search_tab.scanned, 0u);
    (void)app.update(msg::SearchTab{search_tab_msg::ProgressReported{2, {50, 100, 5}}});
    EXPECT_EQ(app.search_tab.scanned, 50u);
    EXPECT_EQ(app.search_tab.total, 100u);
    EXPECT_EQ(app.search_tab.matched, 5u);
}

}  // namespace
}  // namespace corvane
