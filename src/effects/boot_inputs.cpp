#include "effects/boot_inputs.h"

#include <filesystem>

#include "core/environment.h"
#include "io/openings/book_files.h"
#include "io/games/player_ids_file.h"
#include "io/openings/explorer_cache_file.h"
#include "io/settings/settings_file.h"
#include "io/window/toolbar_geometry_file.h"
#include "settings/translations.h"

namespace corvane {

namespace {

bool names_regular_file(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// About the settings file, so its next successful write clears it.
Notice settings_notice(const SettingsLoad& load) {
    const char* key = nullptr;
    switch (load.problem) {
    case SettingsProblem::None: return {};
    case SettingsProblem::Unreadable: key = "settings_file_unreadable"; break;
    case SettingsProblem::Rejected: key = "settings_file_rejected"; break;
    }
    const std::string path = settings_file_path().string();
    Notice notice;
    notice.fail(path, tr(load.config.lang, key) + " " + path + " (" + load.reason + ")");
    return notice;
}

// A cache file that did not read is never written over: say where it went,
// or that it stays untouched (and unused) where it is.
std::string explorer_cache_notice(const ExplorerCacheLoad& load, Language lang) {
    switch (load.state) {
    case CacheFileState::Missing:
    case CacheFileState::Read: return {};
    case CacheFileState::SetAside:
        return tr(lang, "explorer_cache_set_aside") + " " + load.kept_as.string() + " (" + load.reason + ")";
    case CacheFileState::Untouchable:
        return tr(lang, "explorer_cache_untouchable") + " " + explorer_cache_path().string() + " (" + load.reason +
               ")";
    }
    return {};
}

}  // namespace

BootReading read_boot_inputs() {
    BootReading reading;
    BootInputs& in = reading.inputs;
    const SettingsLoad& startup = startup_settings_load();
    in.settings = startup.config;
    if (!startup.save_error.empty()) reading.diagnostics.lines.push_back("Error saving config: " + startup.save_error);
    in.puzzle_db_exists = [&] {
        std::error_code error;
        return std::filesystem::exists(in.settings.puzzle_db_location, error);
    }();

    ExplorerCacheLoad explorer = load_explorer_cache(explorer_cache_path());
    in.explorer_cache = std::move(explorer.cache);
    in.book_files = list_bin_books("bin");

    // The first use of the translations: a broken file of the configured
    // language stops start-up here, before the window opens.
    reading.failure = load_startup_language(in.settings.lang);
    if (reading.failure) return reading;

    in.saved_settings = TessarollConfig::load();
    in.engine_file_found =
        in.saved_settings.engine_path && names_regular_file(trimmed_engine_path(*in.saved_settings.engine_path));
    in.settings_notice = settings_notice(startup);
    in.explorer_cache_notice = explorer_cache_notice(explorer, in.settings.lang);
    in.player_ids = read_player_ids();
    in.toolbar_geometry = read_toolbar_geometry();
    return reading;
}

}  // namespace corvane
