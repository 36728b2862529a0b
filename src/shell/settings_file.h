#pragma once
// settings.json on disk: atomic writes, the read-change-write rule for every
// writer, and the process-wide settings value.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "shell/tessaroll_config.h"

namespace corvane {

class SecretStore;

enum class SettingsWriteFailure : std::uint8_t {
    CannotCreate,  // no file could be created in the data folder
    CannotWrite,   // writing, syncing or replacing the file failed
};

struct SettingsError {
    SettingsWriteFailure kind;
    std::string message;  // the system's reason; never holds a setting's value
};

// app_data_path("settings.json").
[[nodiscard]] std::filesystem::path settings_file_path();

// Writes the whole record to settings.json atomically (a temporary file in the
// same folder, flushed to disk, renamed over the old file), readable and
// writable by the owner only whatever the old file's mode was. The token goes
// to the secret store when it answers (the file then holds ""); otherwise it is
// written into the file. On failure the old file is left as it was.
[[nodiscard]] std::optional<SettingsError> write_settings_file(const TessarollConfig& config);
[[nodiscard]] std::optional<SettingsError> write_settings_file(const TessarollConfig& config, SecretStore& secrets);

// The rule for every writer but the settings page's Save: loads the file
// (TessarollConfig::load), lets `change` set its own keys and writes the whole
// record back. Writers in this process are serialised, so two updates never
// lose each other's keys.
[[nodiscard]] std::optional<SettingsError> update_settings_file(const std::function<void(TessarollConfig&)>& change);
[[nodiscard]] std::optional<SettingsError> update_settings_file(const std::function<void(TessarollConfig&)>& change,
                                                                SecretStore& secrets);

// The process-wide settings value: loaded once on first use (thread-safe) and
// the same for the life of the process; later changes to the file do not
// reach it.
[[nodiscard]] const TessarollConfig& settings();

}  // namespace corvane
