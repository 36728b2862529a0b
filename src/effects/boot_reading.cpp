#include "effects/boot_reading.h"

#include <filesystem>

#include "core/environment.h"
#include "io/games/player_ids_file.h"
#include "io/openings/book_files.h"
#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "io/settings/translation_file.h"
#include "io/window/toolbar_geometry_file.h"
#include "settings/translations.h"

namespace corvane {

namespace {

bool names_regular_file(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// About the settings file, so its next successful write clears it.
Notice settings_notice(const SettingsLoad& load, const Translations& translations) {
    const char* key = nullptr;
    switch (load.problem) {
    case SettingsProblem::None: return {};
    case SettingsProblem::Unreadable: key = "settings_file_unreadable"; break;
    case SettingsProblem::Rejected: key = "settings_file_rejected"; break;
    }
    const std::string path = settings_file_path().string();
    Notice notice;
    notice.fail(path, tr(translations, load.config.lang, key) + " " + path + " (" + load.reason + ")");
    return notice;
}

}  // namespace

BootReading read_boot_inputs() {
    BootReading reading;
    BootInputs& in = reading.inputs;
    // Every file of the program's own lives here; without it nothing is kept.
    const auto folder = data_folder_path();
    const auto folder_problem = create_data_folder();
    if (folder_problem) {
        in.data_folder_notice = "No data folder, so nothing is saved: " + *folder_problem;
        reading.diagnostics.lines.push_back(in.data_folder_notice);
    }
    if (folder) in.data_folder = folder->string();
    const SettingsLoad& startup = startup_settings_load();
    in.settings = startup.config;
    if (!startup.save_error.empty()) reading.diagnostics.lines.push_back("Error saving config: " + startup.save_error);
    in.puzzle_db_exists = [&] {
        std::error_code error;
        return std::filesystem::exists(in.settings.puzzle_db_location, error);
    }();

    // Read in the background once the window is up: it may be large.
    in.explorer_cache_to_load = true;
    // Books the user put in the data folder, then those shipped with the program.
    if (folder) in.book_folders.push_back(folder->string());
    // Resources not set (tests that bring their own) mean no shipped books:
    // never the working directory.
    if (const auto shipped = resource_path("bin"); shipped.is_absolute())
        in.book_folders.push_back(shipped.parent_path().string());
    for (const std::string& books : in.book_folders)
        for (std::string& label : list_bin_books(std::filesystem::path(books) / "bin"))
            in.book_files.push_back(std::move(label));

    // A broken file of the configured language stops start-up here, before
    // the window opens.
    auto translations = load_startup_translations(resource_path("translations"), in.settings.lang);
    if (auto* error = std::get_if<std::string>(&translations)) {
        reading.failure = std::move(*error);
        return reading;
    }
    in.translations = std::move(std::get<Translations>(translations));

    in.saved_settings = TessarollConfig::load();
    in.engine_file_found =
        in.saved_settings.engine_path && names_regular_file(trimmed_engine_path(*in.saved_settings.engine_path));
    in.settings_notice = settings_notice(startup, in.translations);
    in.player_ids = read_player_ids();
    in.toolbar_geometry = read_toolbar_geometry();
    return reading;
}

}  // namespace corvane
