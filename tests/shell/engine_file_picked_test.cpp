#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/screen.h"
#include "shell/settings_file.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

constexpr const char* kMissingText = "Selected manual engine file is un-resolvable or missing from system paths.";

struct EngineFilePickedTest : ::testing::Test {
    testing::TempHome home;
    App app;
};

TEST_F(EngineFilePickedTest, AChosenFileIsStoredSavedAndLeavesTheEngineScreen) {
    const std::string engine = (home.work() / "my engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    app.engine_download_error = "old failure";
    ASSERT_EQ(choose_screen(app), Screen::EngineIntegrity);

    EXPECT_TRUE(app.update(msg::EngineFilePicked{engine}).empty());
    EXPECT_EQ(app.settings_tab.engine_path, engine);
    EXPECT_EQ(app.engine_launch.engine_path, engine);
    EXPECT_EQ(app.settings_tab.applied.engine_path, engine);
    EXPECT_FALSE(app.engine_download_error.has_value());
    EXPECT_NE(choose_screen(app), Screen::EngineIntegrity);
    const TessarollConfig saved = TessarollConfig::load();
    EXPECT_EQ(saved.engine_path, engine);
    EXPECT_EQ(saved.board_theme, TessarollConfig::defaults().board_theme) << "other keys stay as stored";
}

TEST_F(EngineFilePickedTest, AMissingFileIsStillSavedButTheScreenSaysSo) {
    const std::string missing = (home.work() / "gone").string();
    app.update(msg::EngineFilePicked{missing});
    EXPECT_EQ(TessarollConfig::load().engine_path, missing);
    EXPECT_EQ(app.engine_download_error, kMissingText);
    EXPECT_EQ(choose_screen(app), Screen::EngineIntegrity);

    // A folder is not an engine file either.
    app.update(msg::EngineFilePicked{home.work().string()});
    EXPECT_EQ(app.engine_download_error, kMissingText);
}

TEST_F(EngineFilePickedTest, ACancelledDialogChangesNothing) {
    app.settings_tab.engine_path = "typed";
    const auto before = TessarollConfig::load();
    app.update(msg::EngineFilePicked{std::nullopt});
    EXPECT_EQ(app.settings_tab.engine_path, "typed");
    EXPECT_FALSE(app.engine_download_error.has_value());
    EXPECT_EQ(TessarollConfig::load(), before);
}

TEST_F(EngineFilePickedTest, PickEngineFileOpensAnUnfilteredOpenDialogWhoseAnswerIsEngineFilePicked) {
    Task task = app.update(msg::Settings{settings_msg::PickEngineFile{}});
    ASSERT_EQ(task.effects.size(), 1u);
    const auto* dialog = std::get_if<effect::FileDialog>(&task.effects[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->purpose, effect::DialogPurpose::PickEngineFile);
    EXPECT_EQ(dialog->mode, effect::DialogMode::Open);
    EXPECT_TRUE(dialog->filters.empty());
    const Message answer = dialog_result_message(*dialog, std::string("/x"));
    ASSERT_TRUE(std::holds_alternative<msg::EngineFilePicked>(answer));
    EXPECT_EQ(std::get<msg::EngineFilePicked>(answer).path, "/x");
}

}  // namespace
}  // namespace corvane
