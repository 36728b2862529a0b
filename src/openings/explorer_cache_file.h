#pragma once
// megadatabase.json in the data folder: the explorer replies kept so far.

#include <filesystem>
#include <optional>
#include <string>

#include "openings/lichess_book.h"

namespace corvane {

// The cache file's place in the data folder.
[[nodiscard]] std::filesystem::path explorer_cache_path();

// The stored cache; an empty one when the file is missing, unreadable or
// does not parse (never reported).
[[nodiscard]] ExplorerCache read_explorer_cache();
[[nodiscard]] ExplorerCache read_explorer_cache(const std::filesystem::path& path);

// Replaces the file with the whole cache, atomically, so overlapping writers
// (the update step and any number of book builders) never leave a partial
// file: the last one to finish wins. The reason when it failed.
[[nodiscard]] std::optional<std::string> write_explorer_cache(const ExplorerCache& cache,
                                                              const std::filesystem::path& path);

}  // namespace corvane
