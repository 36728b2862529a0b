#include "update/window/settings_update.h"

#include "settings/piece_set.h"
#include "settings/translations.h"
#include "update/board/status_line.h"
#include "update/window/translations_update.h"

namespace corvane {

namespace {

constexpr const char* kMissingEngineFile = "Selected manual engine file is un-resolvable or missing from system paths.";

std::optional<std::string> engine_path_setting(const std::string& path) {
    return path.empty() ? std::nullopt : std::optional<std::string>(path);
}

// Hands a path to the engine only when it can be started: a half-typed path
// must not restart a running engine on nothing.
void pass_engine_path(App& app, const std::string& path) {
    const std::string trimmed = trimmed_engine_path(path);
    if (trimmed.empty() || !app.env().is_executable_file(trimmed)) return;
    app.engine.engine_launch.engine_path = trimmed;
    app.engine.engine_file_found = true;
}

Task reload(SettingsTab& page) {
    const std::uint64_t sequence = ++page.reload_sequence;
    return Task::work(work::ReloadSettings{reload_snapshot(page), sequence});
}

Task save(SettingsTab& page) {
    const std::uint64_t sequence = ++page.reload_sequence;
    page.save_sequence = sequence;
    return Task::work(work::SaveSettings{save_change(page), sequence});
}

// The toolbar's toggles are kept at once: they must not wait for a Save on a
// page the user may never open.
std::optional<SettingsChange> toggle_change(const SettingsMessage& message) {
    SettingsChange change;
    if (const auto* m = std::get_if<settings_msg::PlaySoundToggled>(&message))
        change.play_sound = m->on;
    else if (const auto* m = std::get_if<settings_msg::AutoLoadNextToggled>(&message))
        change.auto_load_next = m->on;
    else if (const auto* m = std::get_if<settings_msg::FlipBoardToggled>(&message))
        change.flip_board = m->on;
    else if (const auto* m = std::get_if<settings_msg::ShowCoordinatesToggled>(&message))
        change.show_coordinates = m->on;
    else
        return std::nullopt;
    return change;
}

}  // namespace

Task pick_engine_file_task() {
    effect::FileDialog dialog;
    dialog.answer = msg::EngineFilePicked{};
    dialog.mode = effect::DialogMode::Open;
    return Task::of(std::move(dialog));
}

Task pick_pgn_database_task() {
    effect::FileDialog dialog;
    dialog.answer = msg::PgnDatabasePicked{};
    dialog.mode = effect::DialogMode::Open;
    dialog.filters = {{"PGN Database", {"pgn"}}};
    return Task::of(std::move(dialog));
}

Task handle(App& app, msg::Settings& message) {
    SettingsTab& page = app.settings_tab;
    const Language shown = page.language;
    Task task;
    if (auto change = toggle_change(message.message)) task.then(Task::of(effect::WriteSettings{std::move(*change)}));
    switch (apply_settings_message(page, message.message)) {
    case SettingsFollowUp::None: break;
    case SettingsFollowUp::Reload: task.then(reload(page)); break;
    case SettingsFollowUp::PickEngineFile: task.then(pick_engine_file_task()); break;
    case SettingsFollowUp::PickPgnDatabase: task.then(pick_pgn_database_task()); break;
    case SettingsFollowUp::Save: task.then(save(page)); break;
    }
    // The page shows its texts in the language picked on it at once.
    if (page.language != shown) task.then(load_languages_in_use(app));
    return task;
}

Task handle(App& app, msg::ConfigReloaded& message) {
    SettingsTab& page = app.settings_tab;
    if (message.saved && message.sequence == page.save_sequence)
        page.status = tr(app.locale.translations, page.language, save_status_key(*message.saved));
    if (!message.config || message.sequence < page.applied_sequence) return Task::none();
    page.applied_sequence = message.sequence;

    const TessarollConfig& record = *message.config;
    app.search_tab.piece_theme = page.piece_theme;
    pass_engine_path(app, page.engine_path);

    const Language language = record.lang;
    const bool new_language = language != app.locale.language;
    app.locale.language = language;
    app.search_tab.language = language;
    app.search_tab.theme.language = language;
    app.search_tab.opening.language = language;
    app.search_tab.variation.language = language;
    app.puzzle.puzzle_tab_language = language;
    refresh_status_language(app);
    Task task = new_language ? load_languages_in_use(app) : Task::none();

    // The library follows the configured file only when that file changes, so
    // a database chosen on the page stays loaded through later reloads.
    const bool new_library = record.pgn_database_path && record.pgn_database_path != page.applied.pgn_database_path;
    page.applied = record;

    app.piece_images = piece_set_handles(page.piece_theme);
    app.search_tab.promotion_icons = piece_icon_handles(page.piece_theme);

    if (!new_library) return task;
    // The configured database keeps as many games however it is loaded.
    return task.then(Task::work(work::LoadPgnFile{*page.applied.pgn_database_path, PgnFileRead::FirstGames,
                                                  page.applied.scramble_key, app.library.library_loads.issue()}));
}

Task handle(App& app, msg::EngineFilePicked& message) {
    if (!message.path) return Task::none();
    const std::string path = std::move(*message.path);
    app.settings_tab.engine_path = path;
    // The applied record mirrors the file, and the engine screen reads it: a
    // chosen file takes effect at once, without waiting for a reload.
    app.settings_tab.applied.engine_path = engine_path_setting(path);
    app.engine.engine_file_found = engine_file_present(app.env(), path);
    pass_engine_path(app, path);
    if (app.engine.engine_file_found)
        app.engine_download.engine_download_error.reset();
    else
        app.engine_download.engine_download_error = kMissingEngineFile;
    SettingsChange change;
    change.engine_path = engine_path_setting(path);
    return Task::of(effect::WriteSettings{std::move(change)});
}

Task handle(App& app, msg::PgnDatabasePicked& message) {
    if (!message.path) return Task::none();
    app.settings_tab.pgn_path = *message.path;
    // Loaded at once; the settings file learns the path with the next Save.
    return Task::work(work::LoadPgnFile{std::move(*message.path), PgnFileRead::FirstGames,
                                        app.settings_tab.applied.scramble_key, app.library.library_loads.issue()});
}

}  // namespace corvane
