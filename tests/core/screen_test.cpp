/*
 * Checks engine_file_present against real files in a temporary home, then drives choose_screen
 * from an App where the engine, its saved path and the puzzle database are all ready. The fixture
 * tests change fields of that App, or send messages through App::update, and expect the screen
 * choose_screen picks. The order they pin down is: the engine screen while no usable engine is
 * saved or one is downloading, then the update banner, then the report or setup page, then the
 * board or the puzzle database prompt.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/message.h"
#include "effects/system_environment.h"
#include "games/report_message.h"
#include "openings/setup_page.h"
#include "support/temp_home.h"
#include "views/screen.h"

namespace corvane {
namespace {

// The one check of "the engine file is there", on real files.
TEST(EngineFilePresent, OnlyARegularFileCountsWithWhiteSpaceAroundItTrimmed) {
    // TempHome supplies a scratch work folder, so the checks run on real files without touching
    // the user's own.
    testing::TempHome home;
    const std::string engine = (home.work() / "engine").string();
    // The std::ofstream temporary writes and closes the file within this statement, so the file
    // exists before any case is checked.
    std::ofstream(engine) << "#!/bin/sh\n";
    const std::filesystem::path folder = home.work() / "folder";
    // The folder exists, so the folder case checks a path that is there but is not a regular file.
    std::filesystem::create_directories(folder);
    // A real SystemEnvironment rather than a fake, so engine_file_present goes to the file system.
    SystemEnvironment environment;
    const struct {
        const char* name;
        std::string path;
        bool present;
    } cases[] = {
        {"empty path", "", false},
        {"blank path", "   \t", false},
        {"missing file", (home.work() / "missing").string(), false},
        {"a folder is not an engine file", folder.string(), false},
        {"a real file", engine, true},
        {"white space around a real file is trimmed", "  " + engine + "\n", true},
    };
    // The raw path text goes in as written. In the last case, leading spaces and a trailing
    // newline are stripped, so the padded path still counts as present.
    for (const auto& c : cases) EXPECT_EQ(engine_file_present(environment, c.path), c.present) << c.name;
}

// An app whose saved engine path names a real file, showing the main layout.
struct ScreenFixture : ::testing::Test {
    // boot_state_app builds the App. The constructor then makes the typed path and the applied
    // path equal, marks the file found and the database ready, and so sets up the state in which
    // choose_screen gives MainLayout.
    App app = testing::boot_state_app();

    ScreenFixture() {
        // engine_path is the text in the settings field and applied.engine_path the saved value;
        // the typing test changes only the first and keeps the board.
        app.settings_tab.engine_path = "/opt/engine";
        app.settings_tab.applied.engine_path = "/opt/engine";
        app.engine.engine_file_found = true;
        app.puzzle_db.puzzle_db_ready = true;
    }
};

TEST_F(ScreenFixture, TheEngineScreenWinsOverEverythingWhileNoUsableEngineIsSaved) {
    // A newer version with the banner not dismissed beats the open setup page and report while the
    // engine is usable.
    app.update_check.update_info = VersionInfo{"9.9.9", false, {}};
    app.setup_page_open = true;
    app.report.report_open = true;
    EXPECT_EQ(choose_screen(app), Screen::UpdateBanner);
    // A missing engine file wins even over the update banner.
    app.engine.engine_file_found = false;
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity) << "the saved file is not there";
    app.engine.engine_file_found = true;
    // Clearing the applied optional means no engine is configured; engine_file_found being true is
    // not enough on its own.
    app.settings_tab.applied.engine_path.reset();
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity) << "no engine configured";
}

TEST_F(ScreenFixture, ARunningDownloadKeepsTheEngineScreenEvenWithAnExistingFile) {
    // While a download runs, the engine screen stays even though the file is found and the path
    // saved.
    app.engine_download.engine_downloading = true;
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity);
    app.engine_download.engine_downloading = false;
    EXPECT_EQ(choose_screen(app), Screen::MainLayout);
}

TEST_F(ScreenFixture, TypingInThePathFieldDoesNotSwapTheWindowAway) {
    // Only the field text changes; the applied path is still the fixture's, so the layout stays.
    app.settings_tab.engine_path = "/opt/half-typed";
    EXPECT_EQ(choose_screen(app), Screen::MainLayout);
}

// Clearing the path and typing a missing one are alike: neither takes the
// user off the settings page being edited; off that page, no engine path
// brings the engine screen.
TEST_F(ScreenFixture, EditingTheEnginePathKeepsTheSettingsPageOnShow) {
    // On the Settings tab, with the rest of the view as boot_state_app leaves it, a cleared or
    // missing applied path keeps the board layout.
    app.view.panel_tab = PanelTab::Settings;
    app.settings_tab.applied.engine_path.reset();
    EXPECT_EQ(choose_screen(app), Screen::MainLayout) << "path cleared on the page";
    // engine_file_found is still true from the fixture, so this case differs from the cleared one
    // only in the applied value.
    app.settings_tab.applied.engine_path = "/opt/missing";
    EXPECT_EQ(choose_screen(app), Screen::MainLayout) << "missing path typed on the page";

    app.settings_tab.applied.engine_path.reset();
    const struct {
        const char* name;
        PanelTab tab;
        bool collapsed, shown, db_ready;
    } elsewhere[] = {
        {"another tab", PanelTab::SearchPuzzles, false, true, true},
        {"panel collapsed", PanelTab::Settings, true, true, true},
        {"panel hidden", PanelTab::Settings, false, false, true},
        {"no puzzle database: the page is not on show", PanelTab::Settings, false, true, false},
    };
    // Each case sets all four view fields, so nothing carries over from the case before. Any one
    // of them takes the settings page off show and brings back the engine screen.
    for (const auto& c : elsewhere) {
        app.view.panel_tab = c.tab;
        app.view.panel_collapsed = c.collapsed;
        app.view.panel_shown = c.shown;
        app.puzzle_db.puzzle_db_ready = c.db_ready;
        EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity) << c.name;
    }
}

// Report and setup page: the one opened last is on show; the setup page's
// edit survives a look at the report.
TEST_F(ScreenFixture, ReportAndSetupPageTheOneOpenedLastIsShown) {
    // The pages are opened through messages, not flags, so the app itself records which one was
    // opened last.
    app.update(msg::OpenSetupPage{});
    // This edit to the setup page must still be there after the report has been opened and left.
    app.setup_page.load_fen("8/8/8/8/8/8/8/K6k w - - 0 1");
    ASSERT_EQ(choose_screen(app), Screen::SetupPage);
    app.update(msg::OpenPlayerReport{});
    EXPECT_EQ(choose_screen(app), Screen::PlayerReport);
    app.update(msg::OpenSetupPage{});
    EXPECT_EQ(choose_screen(app), Screen::SetupPage);
    EXPECT_EQ(setup_fen(app.setup_page), "8/8/8/8/8/8/8/K6k w - - 0 1");
    app.update(msg::OpenPlayerReport{});
    // Closing the report through the Report message shows the setup page again, which stayed open
    // beneath it.
    app.update(msg::Report{report::Close{}});
    EXPECT_EQ(choose_screen(app), Screen::SetupPage);
}

TEST_F(ScreenFixture, PriorityAfterTheEngineScreen) {
    struct Case {
        const char* name;
        bool update, dismissed, setup, report, db_ready;
        Screen expected;
    };
    // With both flags set directly, the report is shown over the setup page. The report is also
    // shown without a database, and the prompt appears only when no page is open and no database
    // is ready.
    const Case cases[] = {
        {"newer version hides setup, report and board", true, false, true, true, true, Screen::UpdateBanner},
        {"a dismissed banner lets the rest through", true, true, true, false, true, Screen::SetupPage},
        {"the report opens over the setup page", false, false, true, true, true, Screen::PlayerReport},
        {"setup page before the board", false, false, true, false, true, Screen::SetupPage},
        {"report before the board", false, false, false, true, true, Screen::PlayerReport},
        {"report also without a puzzle database", false, false, false, true, false, Screen::PlayerReport},
        {"board once the database is there", false, false, false, false, true, Screen::MainLayout},
        {"prompt only when nothing else is open", false, false, false, false, false, Screen::PuzzleDbPrompt},
    };
    for (const auto& c : cases) {
        // The optional is cleared for the non-update cases so that one case's banner does not leak
        // into the next.
        app.update_check.update_info =
            c.update ? std::optional<VersionInfo>(VersionInfo{"9.9.9", false, {}}) : std::nullopt;
        app.update_check.update_banner_dismissed = c.dismissed;
        app.setup_page_open = c.setup;
        app.report.report_open = c.report;
        app.puzzle_db.puzzle_db_ready = c.db_ready;
        EXPECT_EQ(choose_screen(app), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace corvane
