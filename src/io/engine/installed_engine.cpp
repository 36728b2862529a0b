/*
 * Finds a stockfish executable. find_installed_engine checks the PATH entries in order, then the
 * fallbacks, and installed_engine gives it this process's environment.
 */
#include "io/engine/installed_engine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace corvane {

namespace {

bool is_executable_file(const std::filesystem::path& path) {
    // The error_code overload makes a missing or unreadable path count as not a file instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> find_installed_engine(std::string_view path_variable,
                                                           const std::vector<std::filesystem::path>& fallbacks) {
    std::size_t start = 0;
    // Looping while start <= size visits an entry after a final ':'. When no ':' is left, end
    // becomes size and start passes it. For "/a:/b", "/a" is tried before "/b".
    while (start <= path_variable.size()) {
        const std::size_t end = std::min(path_variable.find(':', start), path_variable.size());
        const std::filesystem::path folder(path_variable.substr(start, end - start));
        if (folder.is_absolute()) {
            const auto candidate = folder / "stockfish";
            if (is_executable_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    for (const auto& fallback : fallbacks)
        if (is_executable_file(fallback)) return fallback;
    return std::nullopt;
}

std::optional<std::filesystem::path> installed_engine() {
    const char* path = std::getenv("PATH");
    // With PATH unset, the empty view yields one empty entry, which is skipped, leaving only the
    // fallback.
    return find_installed_engine(path ? std::string_view(path) : std::string_view(),
                                 {std::filesystem::path("/usr/games/stockfish")});
}

}  // namespace corvane
