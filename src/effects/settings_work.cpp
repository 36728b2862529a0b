#include "effects/settings_work.h"

#include "io/settings/settings_file.h"

namespace corvane {

msg::ConfigReloaded reload_settings(const work::ReloadSettings& reload) {
    TessarollConfig config = TessarollConfig::load();
    apply_reload_snapshot(reload.snapshot, config);
    return msg::ConfigReloaded{std::move(config), reload.sequence, std::nullopt};
}

msg::ConfigReloaded save_settings_page(const work::SaveSettings& save) {
    TessarollConfig written;
    const auto error = update_settings_file([&](TessarollConfig& config) {
        apply_settings_change(save.change, config);
        finish_saved_record(config);
        written = config;
    });
    if (!error) return msg::ConfigReloaded{std::move(written), save.sequence, SettingsSaveOutcome::Saved};
    // A file that is there but cannot be read is not replaced: the page says
    // the settings file could not be opened, as when none can be created.
    const SettingsSaveOutcome outcome = error->kind == SettingsWriteFailure::CannotWrite
                                            ? SettingsSaveOutcome::CannotWrite
                                            : SettingsSaveOutcome::CannotCreate;
    return msg::ConfigReloaded{std::nullopt, save.sequence, outcome};
}

}  // namespace corvane
