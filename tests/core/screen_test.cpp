#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/screen.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

// An app whose saved engine path names a real file, showing the main layout.
struct ScreenFixture : ::testing::Test {
    testing::TempHome home;
    std::string engine = (home.work() / "engine").string();
    App app;

    ScreenFixture() {
        std::ofstream(engine) << "#!/bin/sh\n";
        app.settings_tab.engine_path = engine;
        app.settings_tab.applied.engine_path = engine;
        app.puzzle_db_ready = true;
    }
};

TEST_F(ScreenFixture, TheEngineScreenWinsOverEverythingWhileNoUsableEngineIsSaved) {
    app.update_info = VersionInfo{"9.9.9", false, {}};
    app.setup_page_open = true;
    app.report_open = true;
    const std::filesystem::path folder = home.work() / "folder";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        std::optional<std::string> saved_path;
    };
    const Case cases[] = {
        {"no engine configured", std::nullopt},
        {"empty path", std::string()},
        {"blank path", std::string("   \t")},
        {"missing file", (home.work() / "missing").string()},
        {"a folder is not an engine file", folder.string()},
    };
    for (const auto& c : cases) {
        app.settings_tab.applied.engine_path = c.saved_path;
        EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity) << c.name;
    }
    app.settings_tab.applied.engine_path = "  " + engine + "\n";
    EXPECT_EQ(choose_screen(app), Screen::UpdateBanner) << "white space around a real file is trimmed";
}

TEST_F(ScreenFixture, ARunningDownloadKeepsTheEngineScreenEvenWithAnExistingFile) {
    app.engine_downloading = true;
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity);
    app.engine_downloading = false;
    EXPECT_EQ(choose_screen(app), Screen::MainLayout);
}

TEST_F(ScreenFixture, TypingInThePathFieldDoesNotSwapTheWindowAway) {
    app.settings_tab.engine_path = (home.work() / "half-typed").string();
    EXPECT_EQ(choose_screen(app), Screen::MainLayout);
    app.settings_tab.engine_path = engine;
    app.settings_tab.applied.engine_path = (home.work() / "missing").string();
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity) << "the saved path decides, not the typed one";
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
