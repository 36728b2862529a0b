#pragma once
// settings.json on disk: atomic writes, the read-change-write rule for every
// writer, and the process-wide settings value.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "settings/tessaroll_config.h"

namespace corvane {

class SecretStore;

enum class SettingsWriteFailure : std::uint8_t {
    CannotCreate,   // no file could be created in the data folder
    CannotWrite,    // writing, syncing or replacing the file failed
    CannotReadOld,  // the file exists but could not be read, so it is not replaced
};

// Why settings.json was not used as it stands.
enum class SettingsProblem : std::uint8_t { None, Unreadable, Rejected };

struct SettingsLoad {
    TessarollConfig config;  // the defaults unless the file was read and accepted
    SettingsProblem problem = SettingsProblem::None;
    std::string reason;      // the system's or the reader's reason, and where a rejected file's copy is
    std::string save_error;  // a missing file whose defaults could not be written: why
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

// A fresh read of settings.json with what went wrong, if anything: a missing
// file is created with the defaults, a rejected one is copied aside, an
// unreadable one is left alone.
[[nodiscard]] SettingsLoad load_settings_file();
[[nodiscard]] SettingsLoad load_settings_file(SecretStore& secrets);

// The rule for every writer but the settings page's Save: loads the file
// (TessarollConfig::load), lets `change` set its own keys and writes the whole
// record back. Writers in this process are serialised, so two updates never
// lose each other's keys. A file that exists but cannot be read is never
// written over (CannotReadOld).
[[nodiscard]] std::optional<SettingsError> update_settings_file(const std::function<void(TessarollConfig&)>& change);
[[nodiscard]] std::optional<SettingsError> update_settings_file(const std::function<void(TessarollConfig&)>& change,
                                                                SecretStore& secrets);

// The process-wide settings value: loaded once on first use (thread-safe) and
// the same for the life of the process; later changes to the file do not
// reach it.
[[nodiscard]] const TessarollConfig& settings();
// The first read behind `settings()`, with its problem, if any.
[[nodiscard]] const SettingsLoad& startup_settings_load();

}  // namespace corvane
