/*
 * Keeps the explorer cache in megadatabase.json in the app data folder: reads go through
 * `explorer_from_json`, and writes through `explorer_to_json` then `write_file_atomically`.
 */
#include "openings/explorer_cache_file.h"

#include "openings/explorer_json.h"
#include "settings/data_folder.h"
#include "text/text_file.h"

namespace corvane {

std::filesystem::path explorer_cache_path() { return app_data_path("megadatabase.json"); }

ExplorerCache read_explorer_cache() { return read_explorer_cache(explorer_cache_path()); }

ExplorerCache read_explorer_cache(const std::filesystem::path& path) {
    const auto text = read_text_file(path);
    if (!text) return {};
    auto read = explorer_from_json(*text);
    if (auto* cache = std::get_if<ExplorerCache>(&read)) return std::move(*cache);
    return {};
}

std::optional<std::string> write_explorer_cache(const ExplorerCache& cache, const std::filesystem::path& path) {
    auto json = explorer_to_json(cache);
    // An encoding error returns before the file is touched, so the stored cache stays as it was.
    if (auto* error = std::get_if<JsonError>(&json)) return error->reason;
    if (auto error = write_file_atomically(path, std::get<std::string>(json))) return error->reason;
    return std::nullopt;
}

}  // namespace corvane
