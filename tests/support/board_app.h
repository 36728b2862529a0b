#pragma once
// An App in its boot state for update tests (built by App::boot from default
// inputs, with an environment the test controls), and a home holding the
// translations of the source tree (move texts need the piece letters).

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/boot_inputs.h"
#include "io/settings/data_folder.h"
#include "io/settings/translation_file.h"
#include "settings/translations.h"
#include "support/fake_environment.h"
#include "support/task_effects.h"
#include "support/temp_home.h"

namespace corvane::testing {

// Every language of the source tree's translations, read once per test
// program (move texts need the piece letters).
inline const Translations& source_translations() {
    static const Translations loaded = [] {
        Translations translations;
        const auto root = std::filesystem::path(CORVANE_SOURCE_DIR) / "resources" / "translations";
        for (const Language language : all_values<Language>()) {
            auto file = load_translation_file(language, translation_file(root, language));
            if (auto* bundle = std::get_if<FluentBundle>(&file)) translations.add(language, std::move(*bundle));
        }
        return translations;
    }();
    return loaded;
}

// What start-up would read on a fresh machine: default settings (the puzzle
// file in the home's data folder), no files, the translations.
inline BootInputs fresh_boot_inputs() {
    BootInputs inputs;
    inputs.settings = TessarollConfig::defaults(data_folder_path().value_or(std::filesystem::path()));
    inputs.saved_settings = inputs.settings;
    inputs.translations = source_translations();
    return inputs;
}

inline App boot_state_app(std::shared_ptr<Environment> environment = std::make_shared<FakeEnvironment>()) {
    App app = App::boot(fresh_boot_inputs());
    app.environment = std::move(environment);
    return app;
}

// A state with the start position on the board, on the puzzle board and as
// the game's one position, for tests of what the board shows.
inline App start_position_app() {
    App app;
    app.game.board = chess::Position::start();
    app.puzzle.puzzle_board = chess::Position::start();
    app.game.history = {app.game.board};
    return app;
}

// The translations of the source tree, for a state a test builds itself
// (a booted one has them already).
class SourceTranslations {
public:
    SourceTranslations() { (void)source_translations(); }
    [[nodiscard]] const Translations& value() const { return source_translations(); }
};

// A temporary home with the translations in its working folder, for tests
// that run the program's file reads and writes.
class BoardAppHome {
public:
    BoardAppHome() {
        std::filesystem::copy(std::filesystem::path(CORVANE_SOURCE_DIR) / "resources" / "translations",
                              home_.work() / "translations", std::filesystem::copy_options::recursive);
    }
    [[nodiscard]] const TempHome& home() const { return home_; }

private:
    TempHome home_;
};

// The board screen past its set-up, in `language`: the puzzle database in
// place and a stand-in engine (a shell script in the home's work folder that
// answers nothing) chosen and found, so the window opens on the board.
inline App ready_board_app(const BoardAppHome& home, Language language = Language::English) {
    const std::filesystem::path engine = home.home().work() / "engine";
    std::ofstream(engine) << "#!/bin/sh\n";
    BootInputs inputs = fresh_boot_inputs();
    inputs.settings.lang = inputs.saved_settings.lang = language;
    App app = App::boot(inputs);
    app.environment = std::make_shared<FakeEnvironment>();
    app.puzzle_db.puzzle_db_ready = true;
    app.settings_tab.applied.engine_path = engine.string();
    app.engine.engine_file_found = true;
    return app;
}

// The reader's answer to a library load asked for now: it carries the
// latest load's ticket, as the handler wants it.
inline msg::PgnLoaded library_loaded(App& app, std::vector<LibraryGame> games, std::string source = {}) {
    msg::PgnLoaded loaded{std::move(games), std::move(source)};
    loaded.request = app.library.library_loads.issue();
    return loaded;
}

}  // namespace corvane::testing
