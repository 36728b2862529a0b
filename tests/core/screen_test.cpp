#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "support/board_app.h"
#include "support/temp_home.h"
#include "update/system_environment.h"
#include "views/screen.h"

namespace corvane {
namespace {

// The one check of "the engine file is there", on real files.
TEST(EngineFilePresent, OnlyARegularFileCountsWithWhiteSpaceAroundItTrimmed) {
    testing::TempHome home;
    const std::string engine = (home.work() / "engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    const std::filesystem::path folder = home.work() / "folder";
    std::filesystem::create_directories(folder);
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
    for (const auto& c : cases) EXPECT_EQ(engine_file_present(environment, c.path), c.present) << c.name;
}

// An app whose saved engine path names a real file, showing the main layout.
struct ScreenFixture : ::testing::Test {
    App app = testing::boot_state_app();

    ScreenFixture() {
        app.settings_tab.engine_path = "/opt/engine";
        app.settings_tab.applied.engine_path = "/opt/engine";
        app.engine_file_found = true;
        app.puzzle_db_ready = true;
    }
};

TEST_F(ScreenFixture, TheEngineScreenWinsOverEverythingWhileNoUsableEngineIsSaved) {
    app.update_info = VersionInfo{"9.9.9", false, {}};
    app.setup_page_open = true;
    app.report_open = true;
    EXPECT_EQ(choose_screen(app), Screen::UpdateBanner);
    app.engine_file_found = false;
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity) << "the saved file is not there";
    app.engine_file_found = true;
    app.settings_tab.applied.engine_path.reset();
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity) << "no engine configured";
}

TEST_F(ScreenFixture, ARunningDownloadKeepsTheEngineScreenEvenWithAnExistingFile) {
    app.engine_downloading = true;
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity);
    app.engine_downloading = false;
    EXPECT_EQ(choose_screen(app), Screen::MainLayout);
}

TEST_F(ScreenFixture, TypingInThePathFieldDoesNotSwapTheWindowAway) {
    app.settings_tab.engine_path = "/opt/half-typed";
    EXPECT_EQ(choose_screen(app), Screen::MainLayout);
}

TEST_F(ScreenFixture, PriorityAfterTheEngineScreen) {
    struct Case {
        const char* name;
        bool update, dismissed, setup, report, db_ready;
        Screen expected;
    };
    const Case cases[] = {
        {"newer version hides setup, report and board", true, false, true, true, true, Screen::UpdateBanner},
        {"a dismissed banner lets the rest through", true, true, true, false, true, Screen::SetupPage},
        {"setup page before the report", false, false, true, true, true, Screen::SetupPage},
        {"report before the board", false, false, false, true, true, Screen::PlayerReport},
        {"report also without a puzzle database", false, false, false, true, false, Screen::PlayerReport},
        {"board once the database is there", false, false, false, false, true, Screen::MainLayout},
        {"prompt only when nothing else is open", false, false, false, false, false, Screen::PuzzleDbPrompt},
    };
    for (const auto& c : cases) {
        app.update_info = c.update ? std::optional<VersionInfo>(VersionInfo{"9.9.9", false, {}}) : std::nullopt;
        app.update_banner_dismissed = c.dismissed;
        app.setup_page_open = c.setup;
        app.report_open = c.report;
        app.puzzle_db_ready = c.db_ready;
        EXPECT_EQ(choose_screen(app), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace corvane
