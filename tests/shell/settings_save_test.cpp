// The settings page against a real settings.json in a temporary home: Save,
// reload and the toolbar's toggles, then a new start that reads the file.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/task.h"
#include "core/boot_inputs.h"
#include "io/settings/settings_file.h"
#include "settings/translations.h"
#include "support/files.h"
#include "effects/settings_work.h"
#include "effects/work.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Performs the settings work of a task as the runtime would and hands the
// answers back to the update step.
void run_settings_work(App& app, const Task& task) {
    // Answers are gathered first and fed back only after every effect has run, in effect order.
    std::vector<Message> answers;
    for (const Effect& effect : task.effects) {
        // A write runs at once, and any error fails the test. It produces no answer.
        if (const auto* write = std::get_if<effect::WriteSettings>(&effect)) {
            EXPECT_FALSE(write_settings(*write).has_value());
        } else if (const auto* background = std::get_if<effect::Background>(&effect)) {
            // Background work other than a reload or a Save is ignored.
            if (const auto* reload = std::get_if<work::ReloadSettings>(&background->work))
                answers.push_back(reload_settings(*reload));
            else if (const auto* save = std::get_if<work::SaveSettings>(&background->work))
                answers.push_back(save_settings_page(*save));
        }
    }
    // Each answer's own task is run in turn, so chains such as a Save answer asking for more work
    // finish before returning. The recursion stops when an update returns no settings work.
    for (Message& answer : answers) run_settings_work(app, app.update(std::move(answer)));
}

// A new start of the program on the file as it is now.
App boot_again() {
    BootInputs inputs;
    // Both inputs are fresh reads of the file as it stands now.
    inputs.settings = TessarollConfig::load();
    inputs.saved_settings = TessarollConfig::load();
    return App::boot(inputs);
}

struct SettingsSave : ::testing::Test {
    // Declared before app, so the temporary home exists before the app is built.
    testing::TempHome home;
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    SettingsTab& page = app.settings_tab;

    // Each call leaves the page and the file settled, with all settings work done and answered.
    void update(Message message) { run_settings_work(app, app.update(std::move(message))); }
    void edit(SettingsMessage message) { update(msg::Settings{std::move(message)}); }
};

TEST_F(SettingsSave, SavedPageSurvivesARestartAndKeepsTheKeysOfOtherWriters) {
    // These edits change only the page; nothing reaches the file until Save.
    edit(settings_msg::EnginePathChanged{""});
    edit(settings_msg::PgnPathChanged{""});
    edit(settings_msg::PdfPagesChanged{"-5"});
    edit(settings_msg::ResultsLimitChanged{"007"});
    edit(settings_msg::PieceThemeSelected{PieceTheme::FontAlpha});
    edit(settings_msg::BoardThemeSelected{BoardTheme::GreenDark});
    edit(settings_msg::LanguageSelected{"Español", Language::Spanish});
    // Written by the search and the opening trainer after the page was built:
    // a Save must not put back the page's older copies.
    ASSERT_FALSE(update_settings_file([](TessarollConfig& c) {
        // Keys owned by other writers, set after the page was built; the Save must keep them.
        c.last_min_rating = 1234;
        c.last_opening_side = std::nullopt;
        c.trainer_book_path = "/books/w.bin";
    }));

    // The status comes in Spanish because the page's language is the one chosen just before.
    edit(settings_msg::Save{});
    EXPECT_EQ(page.status, tr(testing::source_translations(), Language::Spanish, "settings_saved"));
    // After Save the applied record equals a fresh read of the file.
    EXPECT_EQ(page.applied, TessarollConfig::load());

    // Expected lines include: an emptied engine path stored as null, an emptied PGN path kept as
    // "", and "007" stored as 7.
    const std::string text = testing::read_file(settings_file_path());
    for (const char* line :
         {"\"engine_path\": null,", "\"pgn_database_path\": \"\",", "\"export_pgs\": -5,",
          "\"search_results_limit\": 7,", "\"piece_theme\": \"FontAlpha\",", "\"last_min_rating\": 1234,",
          "\"last_opening_side\": null,", "\"trainer_book_path\": \"/books/w.bin\","})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    const App restarted = boot_again();
    const SettingsTab& again = restarted.settings_tab;
    EXPECT_EQ(again.pdf_pages, "-5");
    // "007" comes back as "7", the number as stored.
    EXPECT_EQ(again.results_limit, "7");
    EXPECT_EQ(again.piece_theme, PieceTheme::FontAlpha);
    EXPECT_EQ(again.board_theme, BoardTheme::GreenDark);
    EXPECT_EQ(again.language, Language::Spanish);
    EXPECT_EQ(again.pgn_path, std::optional<std::string>(""));
    // A null engine path shows as an empty field.
    EXPECT_EQ(again.engine_path, "");
}

TEST_F(SettingsSave, ATrainerBookNeverChosenIsSavedAsAnEmptyPath) {
    // With no trainer book ever chosen, the key is written as "" rather than null.
    edit(settings_msg::Save{});
    EXPECT_NE(testing::read_file(settings_file_path()).find("\"trainer_book_path\": \"\","), std::string::npos);
}

TEST_F(SettingsSave, ToolbarTogglesTakeEffectAndPersistAcrossARestart) {
    struct Case {
        const char* name;
        Message click;
        // Written so that true means "toggled": sound and auto load start true, so their values
        // are negated.
        bool (*page_value)(const SettingsTab&);
        // Coordinates is null because that toggle is written but does not reload the applied
        // record.
        bool (*applied_value)(const SettingsTab&);  // null: read from the page only
    };
    const Case cases[] = {
        {"flip", msg::Settings{settings_msg::FlipBoardToggled{true}}, [](const SettingsTab& p) { return p.flip_board; },
         [](const SettingsTab& p) { return p.applied.flip_board; }},
        {"coordinates", msg::Settings{settings_msg::ShowCoordinatesToggled{true}},
         [](const SettingsTab& p) { return p.show_coordinates; }, nullptr},
        {"sound", msg::Settings{settings_msg::PlaySoundToggled{false}},
         [](const SettingsTab& p) { return !p.play_sound; },
         [](const SettingsTab& p) { return !p.applied.play_sound; }},
        {"auto load", msg::Settings{settings_msg::AutoLoadNextToggled{false}},
         [](const SettingsTab& p) { return !p.auto_load_next; },
         [](const SettingsTab& p) { return !p.applied.auto_load_next; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Precondition: every case starts unset.
        EXPECT_FALSE(c.page_value(page));
        update(c.click);
        EXPECT_TRUE(c.page_value(page));
        if (c.applied_value) {
            EXPECT_TRUE(c.applied_value(page));
        }
    }
    // Page-only changes are not written by a toggle.
    edit(settings_msg::PdfPagesChanged{"9"});
    // A toggle writes only its own key, so the pdf pages edit of "9" is not saved.
    update(msg::Settings{settings_msg::FlipBoardToggled{true}});

    const App restarted = boot_again();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.page_value(restarted.settings_tab));
        if (c.applied_value) {
            EXPECT_TRUE(c.applied_value(restarted.settings_tab));
        }
    }
    // 50 is the default pdf pages value, showing that "9" never reached the file.
    EXPECT_EQ(restarted.settings_tab.pdf_pages, "50");
}

TEST_F(SettingsSave, AReloadReadsTheFileUnderThePageAndWritesNothing) {
    ASSERT_FALSE(update_settings_file([](TessarollConfig& c) {
        c.pgn_database_path = "/games/lib.pgn";
        c.play_sound = true;
    }));
    const std::string before = testing::read_file(settings_file_path());
    page.play_sound = false;
    page.engine_path = "/opt/engine";
    // The reload lays the page over the file. The page's sound and engine path win, while the
    // database path comes from the file.
    const msg::ConfigReloaded answer = reload_settings(work::ReloadSettings{reload_snapshot(page), 4});
    ASSERT_TRUE(answer.config);
    EXPECT_EQ(answer.sequence, 4u);
    EXPECT_FALSE(answer.config->play_sound);
    EXPECT_EQ(answer.config->engine_path, std::optional<std::string>("/opt/engine"));
    EXPECT_EQ(answer.config->pgn_database_path, std::optional<std::string>("/games/lib.pgn"));
    // The reload leaves the file byte-identical.
    EXPECT_EQ(testing::read_file(settings_file_path()), before);
}

TEST_F(SettingsSave, ASaveThatCannotWriteSaysSoAndChangesNothingElse) {
    struct Case {
        const char* name;
        void (*break_home)(const fs::path& folder);
    };
    const Case cases[] = {
        // Something that is not a readable file where settings.json belongs.
        {"settings.json is a folder", [](const fs::path& folder) { fs::create_directories(folder / "settings.json"); }},
        // A plain file where the data folder belongs: nothing can be created,
        // whatever the user's rights.
        {"data folder is a file",
         [](const fs::path& folder) {
             fs::create_directories(folder.parent_path());
             // The temporary stream creates a regular file named like the data folder.
             std::ofstream(folder) << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = home.home() / ".local" / "share" / "Corvane";
        // Clears whatever the previous case or an earlier write left, so each case starts from one
        // breakage.
        fs::remove_all(folder);
        c.break_home(folder);
        page.status.clear();
        const TessarollConfig applied = page.applied;
        edit(settings_msg::Save{});
        // Both breakages give the same status key, and the applied record stays as it was.
        EXPECT_EQ(page.status, tr(testing::source_translations(), page.language, "error_reading_config"));
        EXPECT_EQ(page.applied, applied);
        // Removes the breakage so it does not reach the next case.
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace corvane
