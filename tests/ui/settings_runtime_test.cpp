// The settings page through the real runtime: the reload, the Save and the
// toggle writes run on its workers and their answers come back.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app.h"
#include "core/task.h"
#include "io/settings/settings_file.h"
#include "settings/translations.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// Reads the file again on each call, so the polls below see the latest write from the workers.
std::string settings_text() { return testing::read_file(settings_file_path()); }

TEST(SettingsRuntime, AToolbarToggleAndASaveReachTheAppliedRecordAndTheFile) {
    const testing::BoardAppHome home;
    testing::qt_application();
    ui::Runtime runtime(testing::boot_state_app());
    runtime.start(Task::none());

    // The toggle writes the file by itself, with no Save; the poll waits for both the applied
    // record and the file text.
    runtime.enqueue(msg::Settings{settings_msg::PlaySoundToggled{false}});
    EXPECT_TRUE(testing::wait_until([&] {
        return !runtime.app().settings_tab.applied.play_sound &&
               settings_text().find("\"play_sound\": false,") != std::string::npos;
    }));

    // The page field is only the text "12"; the Save after it turns that into the applied
    // export_pgs of 12 and sets the saved status.
    runtime.enqueue(msg::Settings{settings_msg::PdfPagesChanged{"12"}});
    runtime.enqueue(msg::Settings{settings_msg::Save{}});
    EXPECT_TRUE(testing::wait_until([&] {
        return runtime.app().settings_tab.applied.export_pgs == 12 &&
               runtime.app().settings_tab.status == tr(testing::source_translations(), Language::English, "settings_saved");
    }));
    // An exact text search, so it depends on how the settings file lays out the key, the spacing
    // and the trailing comma.
    EXPECT_NE(settings_text().find("\"export_pgs\": 12,"), std::string::npos);
}

}  // namespace
}  // namespace corvane
