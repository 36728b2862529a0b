// Boot in two halves: reading its inputs (all of its input and output, in
// order) and building the state from them (computation only).

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <filesystem>
#include <fstream>

#include "chess/fen.h"
#include "core/app.h"
#include "core/first_batch.h"
#include "effects/boot_reading.h"
#include "io/settings/data_folder.h"
#include "settings/piece_set.h"
#include "settings/translations.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(Boot, BuildsEveryFieldFromItsInputsAsStartUpRequires) {
    testing::SourceTranslations translations;
    BootInputs in = testing::fresh_boot_inputs();
    in.settings.lang = Language::Dutch;
    in.settings.engine_path = "/opt/engine";
    in.settings.engine_limit = "depth 18";
    in.settings.piece_theme = PieceTheme::Alpha;
    in.settings.last_min_rating = 1200;
    in.settings.last_theme = PuzzleTheme::Fork;
    in.settings.trainer_book_path = "bin/gm.bin";
    in.saved_settings = in.settings;
    in.saved_settings.play_sound = false;  // the applied copy is the fresh read
    in.puzzle_db_exists = true;
    in.engine_file_found = true;
    in.book_files = {"gm (1.00 MB)"};
    in.player_ids = {"lichess_me", "chesscom_me\n"};
    in.toolbar_geometry = {12, 34, 300, 400};
    in.settings_notice.fail("/data/settings.json", "settings could not be read");

    const App app = App::boot(in);
    const std::string start = chess::to_fen(chess::Position::start());

    EXPECT_EQ(app.status.status_text, tr(in.translations, Language::Dutch, "use_search"));
    EXPECT_NE(app.status.status_text, "use_search");
    EXPECT_EQ(app.locale.language, Language::Dutch);
    EXPECT_EQ(app.puzzle.puzzle_tab_language, Language::Dutch);
    EXPECT_EQ(app.puzzle.puzzle_index_text, "1");
    EXPECT_EQ(chess::to_fen(app.game.board), start);
    EXPECT_EQ(app.game.history, std::vector<Position>{Position::start()});
    EXPECT_EQ(chess::to_fen(app.puzzle.puzzle_board), start);
    EXPECT_EQ(app.game.eval_history, std::vector<float>{0.0f});
    EXPECT_EQ(app.engine.engine_launch, (EngineLaunch{"/opt/engine", "depth 18", start, 0}));
    EXPECT_TRUE(app.engine.engine_stopped);
    EXPECT_TRUE(app.engine.engine_file_found);
    EXPECT_EQ(app.board_mode, BoardMode::Puzzle);
    EXPECT_EQ(app.puzzle.puzzle_state, PuzzleState::Nothing);
    EXPECT_EQ(app.player_side, PlayerSide::BothSides);

    EXPECT_EQ(app.search_tab.min_rating, 1200);
    EXPECT_EQ(app.search_tab.theme.theme, PuzzleTheme::Fork);
    EXPECT_EQ(app.search_tab.promotion_icons, piece_icon_handles(PieceTheme::Alpha));
    EXPECT_EQ(app.settings_tab.applied, in.saved_settings);
    EXPECT_TRUE(app.settings_tab.play_sound) << "the page's own fields come from the process-wide value";

    EXPECT_EQ(app.piece_images, piece_set_handles(PieceTheme::Alpha));
    EXPECT_EQ(app.books.book_files, in.book_files);
    EXPECT_EQ(app.books.filtered_book_files, in.book_files);
    EXPECT_EQ(app.books.book_path, "bin/gm.bin");
    EXPECT_EQ(app.books.selected_book, "bin/gm.bin");
    EXPECT_EQ(app.setup_page.variation, "Any");
    EXPECT_EQ(app.game.white_name, "White Player");
    EXPECT_EQ(app.game.black_name, "Black Player");
    EXPECT_EQ(app.game.game_result_text, "*");
    EXPECT_EQ(app.report.report_lichess_id, "lichess_me");
    EXPECT_EQ(app.report.report_chesscom_id, "chesscom_me\n");
    EXPECT_EQ(app.report.report_status, "Ready to analyze your chess profile.");
    EXPECT_EQ(app.toolbar.x, 12.0f);
    EXPECT_EQ(app.toolbar.y, 34.0f);
    EXPECT_EQ(app.toolbar.width, 300.0f);
    EXPECT_EQ(app.toolbar.height, 400.0f);
    EXPECT_EQ(app.toolbar.text, "Select");
    EXPECT_TRUE(app.toolbar.collapsed);
    EXPECT_TRUE(app.puzzle_db.puzzle_db_ready);
    EXPECT_EQ(app.notice, in.settings_notice);
}

TEST(Boot, ReadingCreatesNothingInTheWorkingFolderReadsTheSmallFilesAndReturnsATranslationFailure) {
    testing::TempHome home;
    ASSERT_EQ(create_data_folder(), std::nullopt);  // as an earlier run left it
    std::ofstream(app_data_path("toolbar_state.dat")) << "5,6,250,300";
    std::ofstream(app_data_path("player_ids.txt")) << "me,you";
    // The explorer cache is read after the window opens, not here: even a
    // file that does not read is left as it is.
    std::ofstream(app_data_path("megadatabase.json")) << "not json";
    // Books are listed from the data folder; one in the working folder is not.
    fs::create_directories(app_data_path("bin"));
    std::ofstream(app_data_path("bin") / "book.bin") << "0123456789abcdef";
    fs::create_directories(home.work() / "bin");
    std::ofstream(home.work() / "bin" / "stray.bin") << "0123456789abcdef";

    // No translations where they are looked for: start-up must stop. The
    // folder the program was started from gets nothing new.
    BootReading without = read_boot_inputs();
    ASSERT_TRUE(without.failure.has_value());
    EXPECT_NE(without.failure->find("en-US/qiv.ftl"), std::string::npos);
    for (const char* folder : {"puzzles", "user_data"}) EXPECT_FALSE(fs::exists(home.work() / folder)) << folder;

    fs::copy(fs::path(CORVANE_SOURCE_DIR) / "resources" / "translations", home.work() / "translations",
             fs::copy_options::recursive);
    const BootReading reading = read_boot_inputs();
    EXPECT_FALSE(reading.failure.has_value());
    EXPECT_EQ(reading.inputs.toolbar_geometry.x, 5.0f);
    EXPECT_EQ(reading.inputs.toolbar_geometry.height, 300.0f);
    EXPECT_EQ(reading.inputs.player_ids.lichess, "me");
    EXPECT_EQ(reading.inputs.player_ids.chesscom, "you");
    EXPECT_EQ(reading.inputs.book_files, std::vector<std::string>{"book (0.02 KB)"});
    EXPECT_EQ(reading.inputs.book_folders, std::vector<std::string>{data_folder_path()->string()});
    EXPECT_TRUE(reading.inputs.explorer_cache_to_load);
    EXPECT_TRUE(fs::exists(app_data_path("megadatabase.json")));
    EXPECT_FALSE(fs::exists(app_data_path("megadatabase.json.rejected")));

    // The state starts without it, the explorer waiting, and the first batch
    // reads it in the background after clearing the leftovers of killed writes.
    const App app = App::boot(reading.inputs);
    EXPECT_TRUE(app.explorer.cache_loading);
    EXPECT_TRUE(app.explorer.explorer_cache.empty());
    const Task batch = first_batch(app);
    EXPECT_EQ(testing::effects_of<effect::LoadExplorerCache>(batch).size(), 1u);
    EXPECT_EQ(testing::effects_of<effect::RemoveTemporaryLeftovers>(batch),
              std::vector<effect::RemoveTemporaryLeftovers>{{data_folder_path()->string()}});
}

// Building a state touches nothing on disk: the data folder is made by
// start-up's reading, never by a state or its settings record.
TEST(Boot, BuildingAStateCreatesNothing) {
    testing::TempHome home;
    ASSERT_TRUE(fs::is_empty(home.home()));
    {
        const App plain;
        const App booted = App::boot(testing::fresh_boot_inputs());
        EXPECT_EQ(booted.settings_tab.applied.puzzle_db_location, app_data_path("lichess_db_puzzle.csv").string());
    }
    EXPECT_TRUE(fs::is_empty(home.home()));
    EXPECT_TRUE(fs::is_empty(home.work()));
}

TEST(Boot, TheDataFolderIsTheHomesAndIsMadeOnlyWhenAsked) {
    testing::TempHome home;
    const fs::path expected = home.home() / ".local" / "share" / "Corvane";
    EXPECT_EQ(data_folder_path(), expected);
    EXPECT_EQ(app_data_path("qiv.db"), expected / "qiv.db");
    EXPECT_FALSE(fs::exists(expected));
    EXPECT_EQ(create_data_folder(), std::nullopt);
    EXPECT_TRUE(fs::is_directory(expected));
    // Without HOME the password database names the home; never the working folder.
    unsetenv("HOME");
    const auto fallback = data_folder_path();
    ASSERT_TRUE(fallback.has_value());
    EXPECT_TRUE(fallback->is_absolute());
    EXPECT_EQ(fallback->filename(), "Corvane");
    setenv("HOME", home.home().c_str(), 1);
}

}  // namespace
}  // namespace corvane
