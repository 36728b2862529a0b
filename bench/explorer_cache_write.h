#pragma once
// Writes a generated explorer cache as the program writes its cache, through
// ExplorerCacheWriter, in place of any file there was.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "io/openings/explorer_cache_file.h"

namespace bench {

// The reason when the write failed.
inline std::optional<std::string> write_explorer_cache(const corvane::ExplorerCache& cache,
                                                       const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // the writer would add to what it found
    corvane::ExplorerCacheWriter writer(path);
    (void)writer.load();
    for (const auto& [fen, reply] : cache) writer.add(fen, reply);
    if (auto failed = writer.flush()) return failed->reason;
    return std::nullopt;
}

}  // namespace bench
