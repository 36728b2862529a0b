// The settings page: what each message does to the page and asks of the
// runtime, and how reload and Save answers reach the rest of the program.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <string>
#include <vector>

#include "core/app.h"
#include "core/task.h"
#include "settings/piece_set.h"
#include "settings/translations.h"
#include "support/puzzle_rows.h"

namespace corvane {
namespace {

using testing::FakeEnvironment;

Message settings(SettingsMessage message) { return msg::Settings{std::move(message)}; }

struct SettingsPage : ::testing::Test {
    testing::SourceTranslations translations;
    std::shared_ptr<FakeEnvironment> environment = std::make_shared<FakeEnvironment>();
    App app = testing::boot_state_app(environment);
    SettingsTab& page = app.settings_tab;

    // The reload the page asks for next, with the page as it is now.
    Task reload_now(std::uint64_t sequence) const {
        return Task::work(work::ReloadSettings{reload_snapshot(page), sequence});
    }
    // What a reload would answer: the saved settings with the page laid over.
    msg::ConfigReloaded answer(std::uint64_t sequence, TessarollConfig loaded = {}) const {
        apply_reload_snapshot(reload_snapshot(page), loaded);
        return msg::ConfigReloaded{loaded, sequence, std::nullopt};
    }
};

TEST_F(SettingsPage, NumberInputsKeepOnlyWhatReads) {
    struct Case {
        bool pdf;  // else the results limit
        const char* typed;
        const char* kept;  // nullptr: refused, the field keeps "5"
    };
    const Case cases[] = {
        {true, "-5", "-5"},
        {true, "+7", "+7"},
        {true, "007", "007"},
        {true, "", "0"},
        {true, "12a", nullptr},
        {true, "2147483648", nullptr},
        {true, " 3", nullptr},
        {false, "007", "7"},
        {false, "+9", "9"},
        {false, "", "0"},
        {false, "-1", nullptr},
        {false, "18446744073709551615", "18446744073709551615"},
        {false, "18446744073709551616", nullptr},
        {false, "1e3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pdf ? "pdf " : "limit ") + c.typed);
        std::string& field = c.pdf ? page.pdf_pages : page.results_limit;
        field = "5";
        const Message message = c.pdf ? settings(settings_msg::PdfPagesChanged{c.typed})
                                      : settings(settings_msg::ResultsLimitChanged{c.typed});
        EXPECT_EQ(app.update(message), Task::none());
        EXPECT_EQ(field, c.kept ? c.kept : "5");
    }
}

TEST_F(SettingsPage, AValidResultsLimitClearsTheStatusARefusedOneDoesNot) {
    page.status = "saved";
    (void)app.update(settings(settings_msg::ResultsLimitChanged{"x"}));
    EXPECT_EQ(page.status, "saved");
    (void)app.update(settings(settings_msg::ResultsLimitChanged{"40"}));
    EXPECT_EQ(page.status, "");
}

TEST_F(SettingsPage, EachChangeShowsAtOnceAndAsksForWhatItNeeds) {
    // The toolbar's toggles are written to the file at once; all but the
    // coordinates also reload the applied record.
    const auto kept = [](auto set) {
        SettingsChange change;
        set(change);
        return Task::of(effect::WriteSettings{change});
    };

    Task task = app.update(settings(settings_msg::PlaySoundToggled{false}));
    EXPECT_FALSE(page.play_sound);
    EXPECT_EQ(task, kept([](SettingsChange& c) { c.play_sound = false; }).then(reload_now(1)));

    task = app.update(settings(settings_msg::AutoLoadNextToggled{false}));
    EXPECT_EQ(task, kept([](SettingsChange& c) { c.auto_load_next = false; }).then(reload_now(2)));

    task = app.update(settings(settings_msg::FlipBoardToggled{true}));
    EXPECT_TRUE(page.flip_board);
    EXPECT_EQ(task, kept([](SettingsChange& c) { c.flip_board = true; }).then(reload_now(3)));

    task = app.update(settings(settings_msg::ShowCoordinatesToggled{true}));
    EXPECT_TRUE(page.show_coordinates);
    EXPECT_EQ(task, kept([](SettingsChange& c) { c.show_coordinates = true; }));

    // Page-only choices reload, with the page as changed, without writing.
    const Message reloading[] = {
        settings(settings_msg::PieceThemeSelected{PieceTheme::Merida}),
        settings(settings_msg::BoardThemeSelected{BoardTheme::Enby}),
        settings(settings_msg::LanguageSelected{"Français", Language::French}),
        settings(settings_msg::EnginePathChanged{"/opt/eng"}),
        settings(settings_msg::ApiTokenChanged{"lip_abc"}),
    };
    std::uint64_t sequence = 4;
    for (const Message& message : reloading) {
        task = app.update(message);
        EXPECT_EQ(task, reload_now(sequence++));
    }
    EXPECT_EQ(page.piece_theme, PieceTheme::Merida);
    EXPECT_EQ(page.board_theme, BoardTheme::Enby);
    EXPECT_EQ(page.language, Language::French);
    EXPECT_EQ(page.engine_path, "/opt/eng");
    EXPECT_EQ(page.api_token, "lip_abc");
    const ReloadSnapshot last = reload_snapshot(page);
    EXPECT_EQ(last.piece_theme, PieceTheme::Merida);
    EXPECT_EQ(last.api_token, "lip_abc");

    // An emptied PGN path is kept as an empty path, not as none.
    EXPECT_EQ(app.update(settings(settings_msg::PgnPathChanged{""})), Task::none());
    EXPECT_EQ(page.pgn_path, std::optional<std::string>(""));
    // Nothing of this reached the applied record yet.
    EXPECT_TRUE(page.applied.play_sound);
    EXPECT_EQ(page.applied.piece_theme, PieceTheme::Cburnett);
}

TEST_F(SettingsPage, FileDialogsForTheEngineAndThePgnDatabase) {
    effect::FileDialog engine;
    engine.answer = msg::EngineFilePicked{};
    EXPECT_EQ(app.update(settings(settings_msg::PickEngineFile{})), Task::of(engine));

    effect::FileDialog pgn;
    pgn.answer = msg::PgnDatabasePicked{};
    pgn.filters = {{"PGN Database", {"pgn"}}};
    EXPECT_EQ(app.update(settings(settings_msg::PickPgnDatabase{})), Task::of(pgn));
    EXPECT_EQ(dialog_answer(pgn, std::string("/g/m.pgn")), Message(msg::PgnDatabasePicked{"/g/m.pgn"}));
}

TEST_F(SettingsPage, AReloadAnswerReachesTheProgramAndAnOlderOneNeverOverwritesIt) {
    (void)app.update(settings(settings_msg::PlaySoundToggled{false}));
    const msg::ConfigReloaded older = answer(1);
    (void)app.update(settings(settings_msg::PieceThemeSelected{PieceTheme::Alpha}));
    (void)app.update(settings(settings_msg::LanguageSelected{"Nederlands", Language::Dutch}));
    const msg::ConfigReloaded newer = answer(3);

    EXPECT_EQ(app.update(newer), Task::none());
    EXPECT_FALSE(page.applied.play_sound);
    EXPECT_EQ(page.applied.piece_theme, PieceTheme::Alpha);
    EXPECT_EQ(app.piece_images, piece_set_handles(PieceTheme::Alpha));
    EXPECT_EQ(app.search_tab.promotion_icons, piece_icon_handles(PieceTheme::Alpha));
    EXPECT_EQ(app.search_tab.piece_theme, PieceTheme::Alpha);
    EXPECT_EQ(app.locale.language, Language::Dutch);
    EXPECT_EQ(app.puzzle.puzzle_tab_language, Language::Dutch);
    EXPECT_EQ(app.search_tab.language, Language::Dutch);
    EXPECT_EQ(app.search_tab.theme.language, Language::Dutch);
    EXPECT_EQ(app.search_tab.opening.language, Language::Dutch);

    const TessarollConfig applied = page.applied;
    EXPECT_EQ(app.update(older), Task::none());
    EXPECT_EQ(page.applied, applied);
    EXPECT_EQ(app.locale.language, Language::Dutch);

    // A reload that found nothing changes nothing.
    EXPECT_EQ(app.update(msg::ConfigReloaded{std::nullopt, 9, std::nullopt}), Task::none());
    EXPECT_EQ(page.applied, applied);
}

TEST_F(SettingsPage, TheEngineGetsATypedPathOnlyOnceItNamesAProgram) {
    const std::string engine = "/usr/games/stockfish";
    environment->files = {engine, "/etc/passwd"};
    environment->executables = {engine};
    app.engine.engine_launch.engine_path = "/old/engine";

    for (const char* typed : {"/usr/ga", "/etc/passwd", ""}) {
        SCOPED_TRACE(typed);
        (void)app.update(settings(settings_msg::EnginePathChanged{typed}));
        (void)app.update(answer(page.reload_sequence));
        EXPECT_EQ(app.engine.engine_launch.engine_path, "/old/engine");
    }
    (void)app.update(settings(settings_msg::EnginePathChanged{engine + " "}));
    (void)app.update(answer(page.reload_sequence));
    EXPECT_EQ(app.engine.engine_launch.engine_path, engine);
}

TEST_F(SettingsPage, APgnDatabaseChosenOnThePageIsLoadedAndStaysThroughLaterReloads) {
    TessarollConfig saved;
    saved.pgn_database_path = "/games/old.pgn";
    page.applied = saved;
    page.pgn_path = saved.pgn_database_path;

    EXPECT_EQ(app.update(msg::PgnDatabasePicked{std::nullopt}), Task::none());
    EXPECT_EQ(app.update(msg::PgnDatabasePicked{"/games/new.pgn"}),
              Task::work(work::LoadPgnFile{"/games/new.pgn", PgnFileRead::FirstGames, saved.scramble_key, 1}));
    EXPECT_EQ(page.pgn_path, std::optional<std::string>("/games/new.pgn"));

    // The file still names the old database: a toggle's reload keeps the
    // library the user chose.
    (void)app.update(settings(settings_msg::PlaySoundToggled{false}));
    EXPECT_EQ(app.update(answer(page.reload_sequence, saved)), Task::none());
    EXPECT_EQ(page.pgn_path, std::optional<std::string>("/games/new.pgn"));

    // Once the file names another database (a Save, a fetch), it is loaded,
    // with the same number of games as when it was chosen or at start.
    saved.pgn_database_path = "/games/new.pgn";
    (void)app.update(settings(settings_msg::PlaySoundToggled{true}));
    EXPECT_EQ(app.update(answer(page.reload_sequence, saved)),
              Task::work(work::LoadPgnFile{"/games/new.pgn", PgnFileRead::FirstGames, saved.scramble_key, 2}));
}

TEST_F(SettingsPage, SaveWritesThePagesKeysAndItsAnswerSetsTheStatus) {
    page.engine_path = "";
    page.pgn_path = "";
    page.pdf_pages = "-5";
    page.results_limit = "0";
    page.language = Language::French;
    page.api_token = "lip_x";
    const Task task = app.update(settings(settings_msg::Save{}));

    SettingsChange expected = save_change(page);
    EXPECT_EQ(task, Task::work(work::SaveSettings{expected, 1}));
    ASSERT_TRUE(expected.engine_path && expected.pgn_database_path);
    EXPECT_EQ(*expected.engine_path, std::nullopt);
    EXPECT_EQ(*expected.pgn_database_path, std::optional<std::string>(""));
    EXPECT_EQ(expected.export_pgs, -5);
    EXPECT_EQ(expected.search_results_limit, 0u);
    EXPECT_EQ(expected.lichess_api_token, "lip_x");
    // Keys the page does not own are left to the fresh read of the write.
    EXPECT_FALSE(expected.last_min_rating || expected.last_variation || expected.trainer_book_path ||
                 expected.engine_limit || expected.scramble_key);

    // Unreadable numbers fall back to their defaults.
    page.pdf_pages = "x";
    page.results_limit = "";
    EXPECT_EQ(save_change(page).export_pgs, 50);
    EXPECT_EQ(save_change(page).search_results_limit, 300u);

    struct Case {
        SettingsSaveOutcome outcome;
        const char* key;
    };
    for (const Case c : {Case{SettingsSaveOutcome::Saved, "settings_saved"},
                         Case{SettingsSaveOutcome::CannotCreate, "error_reading_config"},
                         Case{SettingsSaveOutcome::CannotWrite, "error_saving"}}) {
        SCOPED_TRACE(c.key);
        page.status.clear();
        (void)app.update(msg::ConfigReloaded{std::nullopt, 1, c.outcome});
        EXPECT_EQ(page.status, tr(testing::source_translations(), Language::French, c.key));
        EXPECT_NE(page.status, c.key);
    }

    // A second Save: only its own answer speaks.
    (void)app.update(settings(settings_msg::Save{}));
    page.status.clear();
    (void)app.update(msg::ConfigReloaded{std::nullopt, 1, SettingsSaveOutcome::CannotWrite});
    EXPECT_EQ(page.status, "");
}

TEST_F(SettingsPage, ASavedRecordBecomesTheAppliedOneUnlessANewerReloadAnswered) {
    TessarollConfig written;
    written.play_sound = false;
    written.lang = Language::Spanish;
    (void)app.update(settings(settings_msg::Save{}));
    EXPECT_EQ(app.update(msg::ConfigReloaded{written, page.save_sequence, SettingsSaveOutcome::Saved}), Task::none());
    EXPECT_EQ(page.applied, written);
    EXPECT_EQ(app.locale.language, Language::Spanish);

    (void)app.update(settings(settings_msg::Save{}));
    const std::uint64_t save = page.save_sequence;
    (void)app.update(settings(settings_msg::PlaySoundToggled{true}));
    (void)app.update(answer(page.reload_sequence));
    const TessarollConfig reloaded = page.applied;
    (void)app.update(msg::ConfigReloaded{written, save, SettingsSaveOutcome::Saved});
    EXPECT_EQ(page.applied, reloaded);
    EXPECT_EQ(page.status, tr(testing::source_translations(), page.language, "settings_saved"));
}

// The status line is shown in the language just applied, at once: the
// loaded translations at once, a language not read yet as soon as it arrives.
TEST(StatusLanguage, TheStatusLineFollowsALanguageChangeAtOnce) {
    App app = testing::boot_state_app();
    Puzzle puzzle = testing::export_row_white_opens();
    (void)app.update(msg::SearchFinished{std::vector<Puzzle>{puzzle}, app.search_tab.searches.issue()});
    const std::string english = app.status.status_text;
    ASSERT_EQ(app.puzzle.puzzle_state, PuzzleState::Solving);
    ASSERT_FALSE(english.empty());

    TessarollConfig french = app.settings_tab.applied;
    french.lang = Language::French;
    (void)app.update(msg::ConfigReloaded{french, 1, std::nullopt});
    const std::string in_french = app.status.status_text;
    EXPECT_NE(in_french, english);
    EXPECT_TRUE(in_french == tr(app.locale.translations, Language::French, "white_to_move") ||
                in_french == tr(app.locale.translations, Language::French, "black_to_move"))
        << in_french;

    // Only English is there: the Dutch file is asked for, and the status
    // changes when it arrives.
    Translations english_only;
    english_only.add_from(app.locale.translations, Language::English);
    app.locale.translations = english_only;
    TessarollConfig dutch = french;
    dutch.lang = Language::Dutch;
    const Task task = app.update(msg::ConfigReloaded{dutch, 2, std::nullopt});
    EXPECT_EQ(task, Task::work(work::LoadTranslation{Language::Dutch}));
    EXPECT_EQ(app.status.status_text, english);  // English until Dutch is read
    Translations dutch_texts;
    dutch_texts.add_from(testing::source_translations(), Language::Dutch);
    EXPECT_EQ(app.update(msg::TranslationLoaded{Language::Dutch, dutch_texts, std::nullopt}), Task::none());
    EXPECT_NE(app.status.status_text, english);
    EXPECT_TRUE(app.status.status_text == tr(dutch_texts, Language::Dutch, "white_to_move") ||
                app.status.status_text == tr(dutch_texts, Language::Dutch, "black_to_move"));
    EXPECT_TRUE(app.locale.translations.loaded(Language::Dutch));
    // Each language is asked for once: one loaded or on its way is not asked for again.
    EXPECT_EQ(app.update(msg::ConfigReloaded{french, 3, std::nullopt}),
              Task::work(work::LoadTranslation{Language::French}));
    EXPECT_EQ(app.update(msg::ConfigReloaded{dutch, 4, std::nullopt}), Task::none());
    EXPECT_EQ(app.update(msg::ConfigReloaded{french, 5, std::nullopt}), Task::none());
}

// A language whose file does not load says so once and shows English; a
// plain status (not made of translated pieces) stays as it is.
TEST(StatusLanguage, ALanguageThatFailsToLoadShowsEnglish) {
    App app = testing::boot_state_app();
    Translations english_only;
    english_only.add_from(app.locale.translations, Language::English);
    app.locale.translations = english_only;
    // Picked on the page: the page's texts want Spanish, which is asked for once.
    const auto asked = testing::effects_of<effect::Background>(
        app.update(msg::Settings{settings_msg::LanguageSelected{"Español", Language::Spanish}}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<work::ReloadSettings>(asked[0].work));
    EXPECT_EQ(asked[1].work, Work(work::LoadTranslation{Language::Spanish}));
    const auto again = testing::effects_of<effect::Background>(
        app.update(msg::Settings{settings_msg::LanguageSelected{"Español", Language::Spanish}}));
    EXPECT_EQ(again.size(), 1u);  // the reload alone
    app.status.status_text = "Not an opening book: x.bin (the file is empty)";
    app.status.status_pieces.clear();
    Task expected = Task::of(effect::PrintLine{"es/qiv.ftl: No such file or directory", true});
    expected.then(Task::of(effect::PrintLine{"Showing the English texts instead.", true}));
    EXPECT_EQ(app.update(msg::TranslationLoaded{Language::Spanish, {}, "es/qiv.ftl: No such file or directory"}),
              expected);
    EXPECT_TRUE(app.locale.translations.holds(Language::Spanish));
    EXPECT_EQ(tr(app.locale.translations, Language::Spanish, "save"),
              tr(app.locale.translations, Language::English, "save"));
    EXPECT_EQ(app.status.status_text, "Not an opening book: x.bin (the file is empty)");
}

}  // namespace
}  // namespace corvane
