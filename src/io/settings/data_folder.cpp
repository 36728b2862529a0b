/*
 * Finds the per-user data folder under the home directory and the program's resource folder, and
 * keeps the chosen resource folder in one mutex-guarded static onto which resource_path joins
 * relative paths. The home comes from HOME or, failing that, the password database; without one
 * there is no data path.
 */
#include "io/settings/data_folder.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>


namespace corvane {

namespace {

struct ResourceFolder {
    std::mutex mutex;
    std::filesystem::path folder;
};

ResourceFolder& resource_folder() {
    static ResourceFolder value;
    return value;
}

// The translations are the one resource start-up cannot do without.
bool holds_resources(const std::filesystem::path& folder) {
    std::error_code error;
    // The error code keeps a missing or unreadable path from throwing; either counts as no
    // resources.
    return std::filesystem::is_regular_file(folder / "translations" / "en-US" / "qiv.ftl", error);
}

}  // namespace

std::filesystem::path executable_folder() {
    std::error_code error;
    // On Linux /proc/self/exe is a link to the running executable; any failure to read it gives an
    // empty path.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::optional<std::filesystem::path> find_resource_folder(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    if (holds_resources(folder)) return folder;
    // Example: for an executable in /usr/bin, /usr/bin is tried first, then /usr/share/corvane.
    const std::filesystem::path installed = folder.parent_path() / "share" / "corvane";
    if (holds_resources(installed)) return installed.lexically_normal();
    return std::nullopt;
}

void set_resource_folder(std::filesystem::path folder) {
    auto& value = resource_folder();
    const std::lock_guard lock(value.mutex);
    value.folder = std::move(folder);
}

std::filesystem::path resource_path(const std::filesystem::path& relative) {
    if (relative.is_absolute()) return relative;
    auto& value = resource_folder();
    const std::lock_guard lock(value.mutex);
    return value.folder.empty() ? relative : value.folder / relative;
}

std::filesystem::path home_directory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // getpwuid_r keeps this callable from worker threads.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return {};
}

std::optional<std::filesystem::path> data_folder_path() {
    const std::filesystem::path home = home_directory();
    if (home.empty()) return std::nullopt;
    return home / ".local" / "share" / "Corvane";
}

std::filesystem::path app_data_path(std::string_view file_name) {
    const auto folder = data_folder_path();
    if (!folder) return {};
    return *folder / file_name;
}

std::optional<std::string> create_data_folder() {
    const auto folder = data_folder_path();
    if (!folder) return std::string("no home folder, so there is no data folder");
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // create_directories also makes missing parent folders, and a folder that already exists is
    // not an error.
    if (error) return folder->string() + ": " + error.message();
    return std::nullopt;
}

}  // namespace corvane
