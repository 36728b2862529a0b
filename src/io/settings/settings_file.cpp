#include "io/settings/settings_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "io/settings/data_folder.h"
#include "io/settings/secret_store.h"
#include "io/text/text_file.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Serialises the writers of this process and keeps a load from reading while
// another thread replaces the file.
std::mutex& file_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Owner-only, whatever the old file's mode was: the file may hold the token.
std::optional<SettingsError> write_atomically(const fs::path& target, std::string_view bytes) {
    std::optional<FileWriteError> error =
        write_file_atomically(target, bytes, fs::perms::owner_read | fs::perms::owner_write);
    if (!error) return std::nullopt;
    const SettingsWriteFailure kind = error->kind == FileWriteFailure::CannotCreate ? SettingsWriteFailure::CannotCreate
                                                                                    : SettingsWriteFailure::CannotWrite;
    return SettingsError{kind, std::move(error->reason)};
}

enum class ReadStatus : std::uint8_t { Read, Missing, Unreadable };

ReadStatus read_whole_file(const fs::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadStatus::Unreadable;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadStatus::Read;
}

// Keeps the user's rejected file before any writer replaces it with defaults,
// once per distinct content; where the copy is, or why there is none.
std::string keep_rejected_copy(const fs::path& path, const std::string& text) {
    fs::path copy = path;
    copy += ".rejected";
    std::string existing;
    const bool kept = (read_whole_file(copy, existing) == ReadStatus::Read && existing == text) ||
                      !write_atomically(copy, text).has_value();
    // Beside the file, which the notice names already: the copy's name is enough.
    return kept ? fmt::format("a copy is kept beside it as {}", copy.filename().string())
                : std::string("it could not be copied aside");
}

void fill_token_from_store(TessarollConfig& config, const fs::path& path, SecretStore& secrets) {
    if (!config.lichess_api_token.empty()) return;
    if (std::optional<std::string> token = secrets.read_lichess_token(path.string()))
        config.lichess_api_token = std::move(*token);
}

std::optional<SettingsError> write_locked(const TessarollConfig& config, SecretStore& secrets) {
    // The folder is made at start; made again should it have gone since.
    (void)create_data_folder();
    const fs::path path = settings_file_path();
    TessarollConfig on_disk = config;
    // An empty token removes the stored one, so a cleared token stays cleared.
    if (secrets.write_lichess_token(path.string(), config.lichess_api_token)) on_disk.lichess_api_token.clear();
    return write_atomically(path, config_to_json(on_disk));
}

SettingsLoad load_locked(SecretStore& secrets) {
    const fs::path path = settings_file_path();
    std::string text;
    SettingsLoad loaded;
    loaded.config = TessarollConfig::defaults(data_folder_path().value_or(fs::path()));
    switch (read_whole_file(path, text)) {
    case ReadStatus::Missing: {
        fill_token_from_store(loaded.config, path, secrets);
        // A folder that cannot hold a file at all is not reported, like the
        // other writers.
        if (auto error = write_locked(loaded.config, secrets);
            error && error->kind == SettingsWriteFailure::CannotWrite)
            loaded.save_error = std::move(error->message);
        return loaded;
    }
    case ReadStatus::Unreadable: {
        // The file exists but cannot be read: run with defaults and never
        // write over it, since it may hold everything the user set.
        fill_token_from_store(loaded.config, path, secrets);
        loaded.problem = SettingsProblem::Unreadable;
        loaded.reason = std::system_category().message(errno);
        return loaded;
    }
    case ReadStatus::Read: break;
    }
    ConfigReadResult result = config_from_json(text);
    if (!result.config) {
        const std::string copy = keep_rejected_copy(path, text);
        fill_token_from_store(loaded.config, path, secrets);
        loaded.problem = SettingsProblem::Rejected;
        loaded.reason = result.error + "; " + copy;
        return loaded;
    }
    fill_token_from_store(*result.config, path, secrets);
    loaded.config = std::move(*result.config);
    return loaded;
}

}  // namespace

fs::path settings_file_path() { return app_data_path("settings.json"); }

TessarollConfig TessarollConfig::load() { return load(desktop_secret_store()); }

TessarollConfig TessarollConfig::load(SecretStore& secrets) { return load_settings_file(secrets).config; }

SettingsLoad load_settings_file() { return load_settings_file(desktop_secret_store()); }

SettingsLoad load_settings_file(SecretStore& secrets) {
    std::lock_guard lock(file_mutex());
    return load_locked(secrets);
}

std::optional<SettingsError> write_settings_file(const TessarollConfig& config) {
    return write_settings_file(config, desktop_secret_store());
}

std::optional<SettingsError> write_settings_file(const TessarollConfig& config, SecretStore& secrets) {
    std::lock_guard lock(file_mutex());
    return write_locked(config, secrets);
}

std::optional<SettingsError> update_settings_file(const std::function<void(TessarollConfig&)>& change) {
    return update_settings_file(change, desktop_secret_store());
}

std::optional<SettingsError> update_settings_file(const std::function<void(TessarollConfig&)>& change,
                                                  SecretStore& secrets) {
    std::lock_guard lock(file_mutex());
    SettingsLoad loaded = load_locked(secrets);
    if (loaded.problem == SettingsProblem::Unreadable)
        return SettingsError{SettingsWriteFailure::CannotReadOld, loaded.reason};
    change(loaded.config);
    return write_locked(loaded.config, secrets);
}

const SettingsLoad& startup_settings_load() {
    static const SettingsLoad value = load_settings_file();
    return value;
}

const TessarollConfig& settings() { return startup_settings_load().config; }

}  // namespace corvane
