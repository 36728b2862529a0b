/*
 * Tests how the app handles an engine file picked from a dialog. Each test sends messages to
 * app.update against a FakeEnvironment whose files, executables and folders lists decide what
 * exists and what can run. It checks the returned Task, the settings and launch fields, the
 * download error and the screen choose_screen picks. In every case shown the picked path is saved
 * through a WriteSettings task, but only a runnable file reaches the engine launch.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/task.h"
#include "io/settings/settings_file.h"
#include "views/screen.h"

namespace corvane {
namespace {

// The exact error text set when a picked path is not an existing file; it is compared verbatim.
constexpr const char* kMissingText = "Selected manual engine file is un-resolvable or missing from system paths.";

// Builds the Task the update should return: a WriteSettings effect whose change carries only the
// engine path.
Task saves_engine_path(std::optional<std::string> path) {
    SettingsChange change;
    change.engine_path = std::move(path);
    return Task::of(effect::WriteSettings{change});
}

struct EngineFilePickedTest : ::testing::Test {
    // The app shares this environment, so files added after boot are seen by later updates.
    std::shared_ptr<testing::FakeEnvironment> environment = std::make_shared<testing::FakeEnvironment>();
    App app = testing::boot_state_app(environment);
};

TEST_F(EngineFilePickedTest, AChosenFileIsStoredSavedAndLeavesTheEngineScreen) {
    const std::string engine = "/home/u/my engine";
    environment->files = {engine};
    environment->executables = {engine};
    app.engine_download.engine_download_error = "old failure";
    // Before any pick, the app shows the engine integrity screen.
    ASSERT_EQ(choose_screen(app), Screen::EngineIntegrity);

    // A runnable file lands in the settings tab, the applied settings and the launch config. It
    // also clears the earlier download error, so the screen moves on.
    EXPECT_EQ(app.update(msg::EngineFilePicked{engine}), saves_engine_path(engine));
    EXPECT_EQ(app.settings_tab.engine_path, engine);
    EXPECT_EQ(app.engine.engine_launch.engine_path, engine);
    EXPECT_EQ(app.settings_tab.applied.engine_path, engine);
    EXPECT_FALSE(app.engine_download.engine_download_error.has_value());
    EXPECT_NE(choose_screen(app), Screen::EngineIntegrity);
}

TEST_F(EngineFilePickedTest, AFileThatCannotBeRunIsStoredButNotHandedToTheEngine) {
    const std::string engine = "/usr/games/stockfish";
    const std::string notes = "/home/u/notes.txt";
    environment->files = {engine, notes};
    environment->executables = {engine};
    (void)app.update(msg::EngineFilePicked{engine});

    EXPECT_EQ(app.update(msg::EngineFilePicked{notes}), saves_engine_path(notes));
    EXPECT_EQ(app.settings_tab.engine_path, notes);
    EXPECT_EQ(app.engine.engine_launch.engine_path, engine);
}

TEST_F(EngineFilePickedTest, AMissingFileIsStillSavedButTheScreenSaysSo) {
    const std::string missing = "/home/u/gone";
    // Even a missing path is saved, while the error keeps the integrity screen up.
    EXPECT_EQ(app.update(msg::EngineFilePicked{missing}), saves_engine_path(missing));
    EXPECT_EQ(app.engine_download.engine_download_error, kMissingText);
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity);

    // A folder is not an engine file either.
    environment->folders = {"/home/u"};
    (void)app.update(msg::EngineFilePicked{"/home/u"});
    EXPECT_EQ(app.engine_download.engine_download_error, kMissingText);
}

TEST_F(EngineFilePickedTest, ACancelledDialogChangesNothing) {
    app.settings_tab.engine_path = "typed";
    // A nullopt answer returns no task and leaves the typed path and the error untouched.
    EXPECT_EQ(app.update(msg::EngineFilePicked{std::nullopt}), Task::none());
    EXPECT_EQ(app.settings_tab.engine_path, "typed");
    EXPECT_FALSE(app.engine_download.engine_download_error.has_value());
}

TEST_F(EngineFilePickedTest, PickEngineFileOpensAnUnfilteredOpenDialogWhoseAnswerIsEngineFilePicked) {
    effect::FileDialog dialog;
    dialog.answer = msg::EngineFilePicked{};
    dialog.mode = effect::DialogMode::Open;
    EXPECT_EQ(app.update(msg::Settings{settings_msg::PickEngineFile{}}), Task::of(dialog));
    // dialog_answer places the chosen path into the answer message.
    EXPECT_EQ(dialog_answer(dialog, std::string("/x")), Message(msg::EngineFilePicked{"/x"}));
}

}  // namespace
}  // namespace corvane
