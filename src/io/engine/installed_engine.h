#pragma once
// Finds a UCI engine installed on the system, offered on the engine screen.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane {

// The first executable regular file named `stockfish` in the absolute folders
// of `path_variable` (a PATH value, entries separated by ':'), else the first
// of `fallbacks` that is one. Empty and relative PATH entries are skipped, so
// nothing is picked up from the working directory. Nothing when none exists.
[[nodiscard]] std::optional<std::filesystem::path> find_installed_engine(
    std::string_view path_variable, const std::vector<std::filesystem::path>& fallbacks);

// find_installed_engine with this process's PATH and /usr/games/stockfish.
[[nodiscard]] std::optional<std::filesystem::path> installed_engine();

}  // namespace corvane
