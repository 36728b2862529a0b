/*
 * Finds the user's home from HOME or the password database, and builds the Corvane data path under
 * ~/.local/share, creating that folder on each call to app_data_path.
 */
#include "settings/data_folder.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace corvane {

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

std::filesystem::path app_data_path(std::string_view file_name) {
    const std::filesystem::path home = home_directory();
    if (home.empty()) return std::filesystem::path(".") / file_name;
    const std::filesystem::path folder = home / ".local" / "share" / "Corvane";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder / file_name;
}

}  // namespace corvane
