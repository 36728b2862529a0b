#pragma once
// The settings page's background work: the reload and the Save, run on a
// worker. Each answers with one ConfigReloaded.

#include "core/task.h"

namespace corvane {

// A fresh load of settings.json with the page's values in place.
[[nodiscard]] msg::ConfigReloaded reload_settings(const work::ReloadSettings& reload);

// Loads settings.json, sets the keys the page owns and writes the whole record
// back (atomically, owner-only); the record written, or none and why not.
[[nodiscard]] msg::ConfigReloaded save_settings_page(const work::SaveSettings& save);

}  // namespace corvane
