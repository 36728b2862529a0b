#include "update/window/settings_update.h"

// Pending: the settings page is built by its own issue; until then its
// messages change nothing, except choosing an engine file (offered by the
// engine screen too).

namespace corvane {

namespace {

constexpr const char* kMissingEngineFile = "Selected manual engine file is un-resolvable or missing from system paths.";

}  // namespace

Task pick_engine_file_task() {
    effect::FileDialog dialog;
    dialog.purpose = effect::DialogPurpose::PickEngineFile;
    dialog.mode = effect::DialogMode::Open;
    return Task::of(std::move(dialog));
}

Task handle(App&, msg::Settings& message) {
    if (std::holds_alternative<settings_msg::PickEngineFile>(message.message)) return pick_engine_file_task();
    return Task::none();
}

Task handle(App&, msg::ConfigReloaded&) { return Task::none(); }

Task handle(App& app, msg::EngineFilePicked& message) {
    if (!message.path) return Task::none();
    const std::string path = std::move(*message.path);
    app.settings_tab.engine_path = path;
    app.engine_launch.engine_path = path;
    const std::optional<std::string> stored = path.empty() ? std::nullopt : std::optional<std::string>(path);
    // The applied record mirrors the file, and the engine screen reads it: a
    // chosen file takes effect at once, without waiting for a reload.
    app.settings_tab.applied.engine_path = stored;
    app.engine_file_found = engine_file_present(app.env(), path);
    if (app.engine_file_found)
        app.engine_download_error.reset();
    else
        app.engine_download_error = kMissingEngineFile;
    SettingsChange change;
    change.engine_path = stored;
    return Task::of(effect::WriteSettings{std::move(change)});
}

Task handle(App&, msg::PgnDatabasePicked&) { return Task::none(); }

}  // namespace corvane
