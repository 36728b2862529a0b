// The search tab's update step: starting a search (filters remembered,
// progress reported, the list in file order) and taking its result.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/first_batch.h"
#include "core/task.h"
#include "effects/system_environment.h"
#include "effects/work.h"
#include "io/puzzles/favorites_db.h"
#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "puzzles/favorites_search.h"
#include "settings/translations.h"
#include "support/files.h"
#include "support/plain_text.h"
#include "support/puzzle_rows.h"
#include "support/temp_home.h"
#include "support/work_messages.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Fixture CSV whose whole scan reports 8 rows, three of which (c0N1a, c0N2b, c0N7g) pass the
// filters set in the first test.
const fs::path kSampleCsv = fs::path(CORVANE_FIXTURES_DIR) / "puzzles" / "lichess_sample.csv";

// A puzzle with only its id set, enough to tell lists apart by id.
Puzzle with_id(std::string id) {
    Puzzle puzzle;
    puzzle.puzzle_id = std::move(id);
    return puzzle;
}

TEST(SearchUpdate, SearchRemembersFiltersScansTheStartUpLocationAndDeliversTheList) {
    App app = testing::boot_state_app();
    app.settings_tab.applied.search_results_limit = 7;  // the applied settings, never a read of the file
    app.puzzle_db.puzzle_db_path = kSampleCsv.string();
    // A previous list, which the search result must replace.
    app.puzzle.puzzles = {with_id("old")};
    (void)app.update(msg::SearchTab{search_tab_msg::MinRatingChanged{1500}});
    (void)app.update(msg::SearchTab{search_tab_msg::MaxRatingChanged{2100}});
    (void)app.update(msg::SearchTab{search_tab_msg::ThemeSelected{{PuzzleTheme::Middlegame, Language::English}}});
    // A stale count, so the reset to 0 at the start of a search can be seen.
    app.search_tab.scanned = 99;
    const Task task = app.update(msg::SearchTab{search_tab_msg::Search{}});
    EXPECT_TRUE(app.search_tab.searching);
    EXPECT_EQ(app.search_tab.scanned, 0u);

    // The filters set above, plus the defaults of the ones left untouched: popularity 0, any
    // opening, empty variation, either side.
    SettingsChange filters;
    filters.last_min_rating = 1500;
    filters.last_max_rating = 2100;
    filters.last_min_popularity = 0;
    filters.last_theme = PuzzleTheme::Middlegame;
    filters.last_opening = OpeningFilter::Any;
    filters.last_variation = Variation{};
    filters.last_opening_side = OpeningSide::Any;
    // The settings write comes first and the scan follows it, using the applied limit of 7; the 1
    // matches the serial of the first search since boot (a second search gets 2, as the next test
    // shows).
    Task expected = Task::of(effect::WriteSettings{filters});
    expected.then(Task::work(
        work::ScanPuzzles{kSampleCsv.string(), app.search_tab.query(7), 1, Language::English, app.locale.translations}));
    EXPECT_EQ(task, expected);

    // Runs the task's background work and collects every message it sends: progress reports, then
    // SearchFinished last.
    const auto sent = testing::run_work_of(task);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<msg::SearchFinished>(sent.back().variant()));
    // Messages are fed back in the order they were sent, as the app would receive them.
    for (auto message : sent) (void)app.update(std::move(message));

    EXPECT_FALSE(app.search_tab.searching);
    std::vector<std::string> ids;
    for (const auto& p : app.puzzle.puzzles) ids.push_back(p.puzzle_id);
    // The list keeps the file's order, not a sorted order.
    EXPECT_EQ(ids, (std::vector<std::string>{"c0N1a", "c0N2b", "c0N7g"}));
    EXPECT_EQ(app.puzzle.current_puzzle, 0u);
    // The index text counts from 1 while current_puzzle counts from 0.
    EXPECT_EQ(app.puzzle.puzzle_index_text, "1");
    EXPECT_EQ(app.board_mode, BoardMode::Puzzle);
    // The last progress report holds the whole file.
    EXPECT_EQ(app.search_tab.scanned, 8u);
    EXPECT_EQ(app.search_tab.total, 8u);
    EXPECT_EQ(app.search_tab.matched, 3u);
}

TEST(SearchUpdate, ANewerSearchSupersedesTheOlderOne) {
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_path = kSampleCsv.string();
    // Two searches back to back get serials 1 and 2.
    const Task first = app.update(msg::SearchTab{search_tab_msg::Search{}});
    const Task second = app.update(msg::SearchTab{search_tab_msg::Search{}});
    // Both scans finish before either answer is handled, so the older answers can be delivered
    // first.
    const auto older = testing::run_work_of(first);
    const auto newer = testing::run_work_of(second);

    // The older result arrives while the newer scan still runs: ignored.
    for (auto message : older) (void)app.update(message);
    EXPECT_TRUE(app.search_tab.searching);
    // Still empty, because the app starts with no puzzles and the stale answer was dropped.
    EXPECT_TRUE(app.puzzle.puzzles.empty());

    for (auto message : newer) (void)app.update(message);
    EXPECT_FALSE(app.search_tab.searching);
    const auto& answer = std::get<msg::SearchFinished>(newer.back().variant());
    EXPECT_EQ(answer.search_serial, 2u);
    // The list shown is exactly the newer answer's list.
    EXPECT_EQ(app.puzzle.puzzles, answer.puzzles.value());
}

TEST(SearchUpdate, SettingsWritesKeepOtherKeysAndNeverReplaceAFileThatCannotBeRead) {
    testing::TempHome home;
    // A non-default engine limit is stored first, so the test can check that a partial settings
    // write keeps keys it does not set.
    TessarollConfig stored = TessarollConfig::defaults(*data_folder_path());
    stored.engine_limit = "depth 12";
    ASSERT_EQ(write_settings_file(stored), std::nullopt);
    SettingsChange change;
    change.last_min_rating = 1234;
    // write_settings returns nullopt on success and a failure record otherwise.
    EXPECT_EQ(write_settings(effect::WriteSettings{change}), std::nullopt);
    const TessarollConfig after = TessarollConfig::load();
    EXPECT_EQ(after.last_min_rating, 1234);
    EXPECT_EQ(after.engine_limit, "depth 12");

    // A settings "file" that exists but cannot be read is left alone, and the
    // failure comes back to be shown.
    const fs::path path = settings_file_path();
    // A directory now sits where the settings file was: the path exists but cannot be read as a
    // file.
    fs::remove(path);
    fs::create_directory(path);
    // The second argument comes back as the failure's closing flag.
    const auto failure = write_settings(effect::WriteSettings{change, true});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file, path.string());
    EXPECT_TRUE(failure->closing);
    // The directory was not replaced by a new settings file.
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(SearchUpdate, NothingFoundKeepsThePreviousListAndSaysSo) {
    App app = testing::boot_state_app();
    app.puzzle.puzzles = {with_id("a"), with_id("b")};
    app.puzzle.current_puzzle = 1;
    // Set by hand; the answer below carries the newest serial from issue(), so it counts as the
    // current search's answer.
    app.search_tab.searching = true;
    // A move highlight that an empty result must clear.
    app.marks.last_move = MoveSquares{12, 28};
    (void)app.update(msg::SearchFinished{std::vector<Puzzle>{}, app.search_tab.searches.issue()});
    EXPECT_EQ(app.puzzle.puzzles.size(), 2u);
    EXPECT_EQ(app.puzzle.current_puzzle, 1u);
    EXPECT_FALSE(app.search_tab.searching);
    EXPECT_FALSE(app.marks.last_move.has_value());
    // The old list stays, but no puzzle is left in play.
    EXPECT_EQ(app.puzzle.puzzle_state, PuzzleState::Nothing);
    EXPECT_EQ(app.status.status_text, tr(app.locale.translations, app.locale.language, "no_puzzle_found"));

    // An answer with no list at all (nullopt) is treated like an empty list.
    app.search_tab.searching = true;
    (void)app.update(msg::SearchFinished{std::nullopt, app.search_tab.searches.issue()});
    EXPECT_EQ(app.puzzle.puzzles.size(), 2u);
    EXPECT_EQ(app.puzzle.puzzle_state, PuzzleState::Nothing);
}

TEST(SearchUpdate, PuzzleFileThatCannotBeSearchedIsNamedOnTheStatusLine) {
    testing::TempHome home;
    // Holds the source translations for the whole test, so the French status text is looked up
    // from them.
    testing::SourceTranslations translations;
    const fs::path target = home.work() / "puzzles" / "lichess_db_puzzle.csv";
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
        // Clears the previous case's file, so the missing-file case really has no file.
        fs::remove(target);
        // Binary mode writes the newlines exactly as given.
        if (c.contents != nullptr) std::ofstream(target, std::ios::binary) << c.contents;
        // A fresh app for each case, so nothing carries over from the previous case.
        App app = testing::boot_state_app();
        app.locale.language = Language::French;
        app.puzzle_db.puzzle_db_path = target.string();
        // A list that a failed search must leave in place.
        app.puzzle.puzzles = {with_id("kept")};
        const auto sent = testing::run_work_of(app.update(msg::SearchTab{search_tab_msg::Search{}}));
        for (auto message : sent) (void)app.update(std::move(message));
        EXPECT_FALSE(app.search_tab.searching);
        EXPECT_EQ(app.puzzle.puzzle_state, PuzzleState::Nothing);
        ASSERT_EQ(app.puzzle.puzzles.size(), 1u);
        EXPECT_EQ(app.puzzle.puzzles[0].puzzle_id, "kept");
        EXPECT_NE(app.status.status_text.find(target.string()), std::string::npos) << app.status.status_text;
        // The French words pick out which failure was reported.
        EXPECT_NE(app.status.status_text.find(c.words), std::string::npos) << app.status.status_text;
    }
}

// The ids of a list, in order, for comparing results.
std::vector<std::string> ids_of(const std::vector<Puzzle>& puzzles) {
    std::vector<std::string> ids;
    for (const auto& p : puzzles) ids.push_back(p.puzzle_id);
    return ids;
}

TEST(SearchUpdate, AFavouriteMarkedOnTheBoardIsWhatTheFavouritesSearchFinds) {
    testing::BoardAppHome home;  // the real data folder (qiv.db) lives in its temporary home
    // The system environment makes the favourite work really read and write qiv.db in the
    // temporary home.
    App app = testing::boot_state_app(std::make_shared<SystemEnvironment>());
    app.puzzle_db.puzzle_db_path = kSampleCsv.string();
    for (auto message : testing::run_work_of(app.update(msg::SearchTab{search_tab_msg::Search{}})))
        (void)app.update(std::move(message));
    // At least two puzzles are needed so that moving to the next one and back can be checked.
    ASSERT_GE(app.puzzle.puzzles.size(), 2u);
    const std::string marked = app.puzzle.puzzles[app.puzzle.current_puzzle].puzzle_id;
    EXPECT_FALSE(app.puzzle.current_puzzle_is_favourite);

    // Each toggle must ask for exactly one ToggleFavorite work carrying the shown puzzle, and
    // handling each answer must ask for nothing more.
    const auto toggle = [&] {
        const Task task = app.update(msg::ToggleFavorite{});
        EXPECT_EQ(task, Task::work(work::ToggleFavorite{app.puzzle.puzzles[app.puzzle.current_puzzle]}));
        for (auto message : testing::run_work_of(task)) EXPECT_EQ(app.update(std::move(message)), Task::none());
    };
    toggle();
    EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite);
    // Moving between puzzles reads the favourites kept in the state.
    (void)app.update(msg::NextPuzzle{});
    EXPECT_FALSE(app.puzzle.current_puzzle_is_favourite);
    (void)app.update(msg::PreviousPuzzle{});
    EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite);

    (void)app.update(msg::SearchTab{search_tab_msg::SourceSelected{SearchSource::Favorites}});
    const auto search_favourites = [&] {
        for (auto message : testing::run_work_of(app.update(msg::SearchTab{search_tab_msg::Search{}})))
            (void)app.update(std::move(message));
    };
    search_favourites();
    EXPECT_FALSE(app.search_tab.searching);
    // Only the one marked puzzle is found, and it is loaded for solving with its star on.
    EXPECT_EQ(ids_of(app.puzzle.puzzles), std::vector<std::string>{marked});
    EXPECT_EQ(app.puzzle.puzzle_state, PuzzleState::Solving);
    EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite);

    // Unmarking it empties the favourites, so the next favourites search finds nothing and says
    // so.
    toggle();
    EXPECT_FALSE(app.puzzle.current_puzzle_is_favourite);
    search_favourites();
    EXPECT_EQ(app.puzzle.puzzle_state, PuzzleState::Nothing);
    EXPECT_EQ(app.status.status_text, tr(testing::source_translations(), Language::English, "no_puzzle_found"));
}

TEST(SearchUpdate, FavouriteAnswersOnlyMarkTheirOwnPuzzle) {
    App app = testing::boot_state_app();
    // With no puzzle shown there is nothing to mark, so no work is asked for.
    EXPECT_EQ(app.update(msg::ToggleFavorite{}), Task::none());  // no puzzle: nothing to mark

    app.puzzle.puzzles = {with_id("a"), with_id("b")};
    app.puzzle.current_puzzle = 1;
    // "a" is not the puzzle shown (index 1 is "b"), so its answer leaves the star alone.
    EXPECT_EQ(app.update(msg::FavoriteToggled{"a", true, std::nullopt}), Task::none());
    EXPECT_FALSE(app.puzzle.current_puzzle_is_favourite);  // the answer for a puzzle no longer shown
    EXPECT_EQ(app.update(msg::FavoriteToggled{"b", true, std::nullopt}), Task::none());
    EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite);
    // A successful toggle leaves the notice empty.
    EXPECT_EQ(app.notice.text, "");
    // A failed un-star prints the error and keeps the star set, since the change did not happen.
    EXPECT_EQ(app.update(msg::FavoriteToggled{"b", false, "Error removing favorite: disk I/O error"}),
              Task::of(effect::PrintLine{"Error removing favorite: disk I/O error", true}));
    EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite);
    // The notice is the translated "not saved" text, then the file name and the raw error.
    EXPECT_EQ(testing::plain_text(app.notice.text),
              tr(testing::source_translations(), Language::English, "favorite_not_saved") +
                  " qiv.db: Error removing favorite: disk I/O error");
}

// Un-starring with a qiv.db that is not a database: the window names that
// reason, wholly in the user's language, and the star stays as it was.
TEST(SearchUpdate, AFavouriteFileThatIsNotADatabaseIsNamedAndTheStarStays) {
    testing::TempHome home;
    // Creates the data folder and then fills qiv.db with CSV text, so the file exists but is not a
    // database.
    ASSERT_EQ(create_data_folder(), std::nullopt);
    const fs::path database = app_data_path("qiv.db");
    const std::string not_a_database = "puzzle_id,fen,moves\n00sHx,q3k1nr/1pp1nQpp/3p4 b k - 0 17,e8d7\n";
    std::ofstream(database) << not_a_database;

    App app = testing::boot_state_app();
    // Points the app at that folder, so the toggle uses this qiv.db.
    app.data_folder = database.parent_path().string();
    app.puzzle.puzzles = {with_id("00sHx")};
    // Marked as a favourite, so the toggle tries to un-star it.
    app.puzzle.favorite_ids = {"00sHx"};
    app.puzzle.current_puzzle_is_favourite = true;
    const struct {
        Language language;
        std::string text;
    } cases[] = {
        {Language::English, "The favourite could not be saved: " + database.string() + " is not a database."},
        {Language::Spanish, "No se pudo guardar el favorito: " + database.string() + " no es una base de datos."},
    };
    // The same app serves both languages; because the star stays after each failure, each pass
    // tries the same un-star again.
    for (const auto& c : cases) {
        app.locale.language = c.language;
        const std::vector<Message> answers = testing::run_work_of(app.update(msg::ToggleFavorite{}));
        ASSERT_EQ(answers.size(), 1u);
        Message answer = answers.front();
        const Task task = app.update(std::move(answer));
        // The failure is printed once, along with the notice.
        EXPECT_EQ(testing::effects_of<effect::PrintLine>(task).size(), 1u);
        EXPECT_TRUE(app.notice.failure);
        EXPECT_EQ(testing::plain_text(app.notice.text), c.text);
        EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite) << "the star stays as it was";
        EXPECT_EQ(app.puzzle.favorite_ids, std::set<std::string>{"00sHx"});
    }
    // The bad file is not overwritten or repaired.
    EXPECT_EQ(testing::read_file(database), not_a_database) << "the file is left as it was";
}

TEST(SearchUpdate, AFavouriteThatCouldNotBeSavedIsSaidInTheWindowUntilOneIs) {
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    app.puzzle.puzzles = {with_id("a")};
    (void)app.update(msg::FavoriteToggled{"a", false, "Error connecting to database: unable to open database file",
                                          FavoritesProblem::CannotOpen});
    EXPECT_TRUE(app.notice.failure);
    EXPECT_EQ(testing::plain_text(app.notice.text), "The favourite could not be saved: qiv.db cannot be opened.");
    (void)app.update(msg::FileWritten{"/elsewhere.pgn", false});  // another subject's success
    EXPECT_FALSE(app.notice.empty());
    (void)app.update(msg::FavoriteToggled{"a", true, std::nullopt});
    EXPECT_TRUE(app.notice.empty());
}

TEST(SearchUpdate, ProgressOfAnEarlierSearchIsIgnored) {
    App app = testing::boot_state_app();
    app.search_tab.searching = true;
    (void)app.search_tab.searches.issue();
    (void)app.search_tab.searches.issue();  // the second search is the one running
    (void)app.update(msg::SearchTab{search_tab_msg::ProgressReported{1, {50, 100, 5}}});
    EXPECT_EQ(app.search_tab.scanned, 0u);
    (void)app.update(msg::SearchTab{search_tab_msg::ProgressReported{2, {50, 100, 5}}});
    EXPECT_EQ(app.search_tab.scanned, 50u);
    EXPECT_EQ(app.search_tab.total, 100u);
    EXPECT_EQ(app.search_tab.matched, 5u);
}

// The favourites are read once, in the background at start; the stars of the
// puzzles shown afterwards come from that list, not from the database.
TEST(SearchUpdate, TheFavouritesReadAtStartMarkThePuzzlesShown) {
    testing::TempHome home;
    ASSERT_EQ(create_data_folder(), std::nullopt);
    Puzzle first = testing::export_row_white_opens();
    Puzzle second = testing::export_row_black_opens();
    first.puzzle_id = "first";
    second.puzzle_id = "second";
    // Stars "second" in the database before the app starts, as an earlier run would have.
    ASSERT_TRUE(toggle_favorite(app_data_path("qiv.db"), second, "").favorite);  // an earlier run's star

    App app = testing::boot_state_app();
    bool loaded = false;
    // Runs the start-up work and handles only its FavoritesLoaded answer, skipping the rest.
    for (auto& message : testing::run_work_of(first_batch(app))) {
        if (!std::holds_alternative<msg::FavoritesLoaded>(message.variant())) continue;
        EXPECT_EQ(app.update(std::move(message)), Task::none());
        loaded = true;
    }
    ASSERT_TRUE(loaded) << "the start reads the favourites";
    EXPECT_EQ(app.puzzle.favorite_ids, std::set<std::string>{"second"});

    // With the database gone, any star shown later can only come from favorite_ids.
    std::filesystem::remove(app_data_path("qiv.db"));  // nothing more is read from it
    (void)app.update(msg::SearchFinished{std::vector<Puzzle>{first, second}, app.search_tab.searches.issue()});
    EXPECT_FALSE(app.puzzle.current_puzzle_is_favourite);
    (void)app.update(msg::NextPuzzle{});
    ASSERT_EQ(app.puzzle.current_puzzle, 1u);
    EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite);
    // A toggle's answer keeps the list in step.
    EXPECT_EQ(app.update(msg::FavoriteToggled{"second", false, std::nullopt}), Task::none());
    EXPECT_FALSE(app.puzzle.current_puzzle_is_favourite);
    EXPECT_TRUE(app.puzzle.favorite_ids.empty());
    (void)app.update(msg::PreviousPuzzle{});
    (void)app.update(msg::FavoriteToggled{"first", true, std::nullopt});
    (void)app.update(msg::NextPuzzle{});
    EXPECT_FALSE(app.puzzle.current_puzzle_is_favourite);
    (void)app.update(msg::PreviousPuzzle{});
    EXPECT_TRUE(app.puzzle.current_puzzle_is_favourite);
}

TEST(SearchUpdate, FavouritesThatCannotBeReadAreSaidInTheWindow) {
    App app = testing::boot_state_app();
    app.puzzle.favorite_ids = {"old"};
    // A read failure is printed and shown as it came, and the stale favourites are dropped.
    EXPECT_EQ(app.update(msg::FavoritesLoaded{{}, "Error connecting to database: unable to open"}),
              Task::of(effect::PrintLine{"Error connecting to database: unable to open", true}));
    EXPECT_TRUE(app.puzzle.favorite_ids.empty());
    EXPECT_TRUE(app.notice.failure);
    EXPECT_EQ(app.notice.text, "Error connecting to database: unable to open");
}

// The limit is the applied settings' value, which a save brings up to date.
TEST(SearchUpdate, TheResultLimitFollowsTheSavedSettings) {
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_path = kSampleCsv.string();
    TessarollConfig saved = app.settings_tab.applied;
    saved.search_results_limit = 3;
    // Matches the sequence that the reload below carries, so the reloaded settings become the
    // applied ones.
    app.settings_tab.save_sequence = 1;
    (void)app.update(msg::ConfigReloaded{saved, 1, SettingsSaveOutcome::Saved});
    // Picks out the background effects of the search task; there must be exactly one, the scan.
    const auto scans = testing::effects_of<effect::Background>(app.update(msg::SearchTab{search_tab_msg::Search{}}));
    ASSERT_EQ(scans.size(), 1u);
    const auto* scan = std::get_if<work::ScanPuzzles>(&scans.front().work);
    ASSERT_NE(scan, nullptr);
    // The saved limit of 3, not the boot value, goes into the query.
    EXPECT_EQ(scan->query, app.search_tab.query(3));
}

}  // namespace
}  // namespace corvane
