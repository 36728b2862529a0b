#include "io/openings/explorer_cache_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "io/settings/data_folder.h"
#include "io/text/text_file.h"
#include "openings/explorer_json.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

// The file's bytes in one read; none with the reason when it cannot be read.
std::optional<std::string> read_whole(const fs::path& path, std::string& reason, const std::atomic<bool>* stop) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::string text;
    if (!error) text.reserve(size);
    constexpr std::size_t kChunk = 1 << 20;
    std::string chunk(kChunk, '\0');
    while (in) {
        if (stop && stop->load()) {
            reason = "stopped";
            return std::nullopt;
        }
        in.read(chunk.data(), std::streamsize(kChunk));
        text.append(chunk.data(), std::size_t(in.gcount()));
    }
    if (in.bad()) {
        reason = "read error";
        return std::nullopt;
    }
    return text;
}

// A free name beside the file for a copy that did not read.
fs::path rejected_name(const fs::path& path) {
    std::error_code error;
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = path;
        candidate += n == 0 ? std::string(".rejected") : ".rejected." + std::to_string(n);
        if (!fs::exists(candidate, error) && !error) return candidate;
    }
    return {};
}

}  // namespace

fs::path explorer_cache_path() { return app_data_path("megadatabase.json"); }

ExplorerCacheLoad load_explorer_cache(const fs::path& path, const std::atomic<bool>* stop) {
    ExplorerCacheLoad load;
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (!exists && !error) return load;  // Missing

    std::string reason;
    if (auto text = read_whole(path, reason, stop)) {
        auto read = explorer_from_json(*text);
        if (auto* cache = std::get_if<ExplorerCache>(&read)) {
            load.cache = std::move(*cache);
            load.state = CacheFileState::Read;
            return load;
        }
        reason = std::get<JsonError>(read).reason;
        if (stop && stop->load()) reason = "stopped";
    }
    load.reason = reason;
    load.state = CacheFileState::Untouchable;
    if (reason == "stopped") return load;
    // Renamed, not copied: cheap for a large file, and the name is then free
    // for a fresh cache while every byte of the old one is kept.
    if (const fs::path aside = rejected_name(path); !aside.empty()) {
        fs::rename(path, aside, error);
        if (!error) {
            load.state = CacheFileState::SetAside;
            load.kept_as = aside;
        }
    }
    return load;
}

ExplorerCache read_explorer_cache(const fs::path& path) {
    auto read = explorer_from_json(read_text_file(path).value_or(std::string()));
    if (auto* cache = std::get_if<ExplorerCache>(&read)) return std::move(*cache);
    return {};
}

std::optional<std::string> write_explorer_cache(const ExplorerCache& cache, const fs::path& path) {
    auto json = explorer_to_json(cache);
    if (auto* error = std::get_if<JsonError>(&json)) return error->reason;
    if (auto error = write_file_atomically(path, std::get<std::string>(json))) return error->reason;
    return std::nullopt;
}

void ExplorerCacheWriter::add(std::string fen, LichessBookResponse reply) {
    std::lock_guard lock(pending_mutex_);
    pending_.emplace_back(std::move(fen), std::move(reply));
}

std::optional<std::string> ExplorerCacheWriter::flush() {
    std::lock_guard file_lock(file_mutex_);
    std::vector<std::pair<std::string, LichessBookResponse>> waiting;
    {
        std::lock_guard lock(pending_mutex_);
        waiting.swap(pending_);
    }
    if (waiting.empty() || !writable_) return std::nullopt;
    if (!on_disk_) {
        // What the file holds now, so a write never drops what another run stored.
        ExplorerCacheLoad load = load_explorer_cache(path_);
        if (!load.writable()) {
            writable_ = false;
            return std::nullopt;
        }
        on_disk_ = std::move(load.cache);
    }
    for (auto& [fen, reply] : waiting) on_disk_->insert_or_assign(std::move(fen), std::move(reply));
    if (auto error = write_explorer_cache(*on_disk_, path_)) return error;
    return std::nullopt;
}

}  // namespace corvane
