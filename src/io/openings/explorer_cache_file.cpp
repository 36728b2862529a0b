#include "io/openings/explorer_cache_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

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

// A free name beside the file (`<file><suffix>`, then `<file><suffix>.N`).
fs::path free_name_beside(const fs::path& path, const std::string& suffix) {
    std::error_code error;
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = path;
        candidate += n == 0 ? suffix : suffix + "." + std::to_string(n);
        if (!fs::exists(candidate, error) && !error) return candidate;
    }
    return {};
}

}  // namespace

fs::path explorer_cache_path() { return app_data_path("megadatabase.json"); }

ExplorerCacheLoad load_explorer_cache(const fs::path& path, const std::atomic<bool>* stop) {
    return ExplorerCacheWriter(path).load(stop);
}

ExplorerCacheLoad ExplorerCacheWriter::load(const std::atomic<bool>* stop) {
    load_started_ = true;
    std::lock_guard file_lock(file_mutex_);
    if (loaded_) return {};  // a flush read it first
    return load_locked(stop);
}

ExplorerCacheLoad ExplorerCacheWriter::load_locked(const std::atomic<bool>* stop) {
    ExplorerCacheLoad load;
    std::error_code error;
    const bool exists = fs::exists(path_, error);
    if (!exists && !error) {  // Missing
        loaded_ = true;
        return load;
    }

    std::string reason;
    if (auto text = read_whole(path_, reason, stop)) {
        // The entries' bytes are kept where they lie, for the writes to come.
        file_text_ = std::move(*text);
        auto read = read_explorer_cache_text(file_text_, stop);
        if (auto* entries = std::get_if<ExplorerCacheText>(&read)) {
            load.cache = std::move(entries->cache);
            load.state = CacheFileState::Read;
            load.skipped = entries->skipped;
            load.cut = entries->cut;
            for (auto& [fen, bytes] : entries->members) kept_.insert_or_assign(std::move(fen), bytes);
            if (load.skipped > 0 || load.cut) {
                keep_original_as_ = free_name_beside(path_, ".orig");
                load.kept_as = keep_original_as_;
                // Without a place for the file as it was, it is not written over.
                if (keep_original_as_.empty()) writable_ = false;
            }
            loaded_ = true;
            return load;
        }
        reason = std::get<JsonError>(read).reason;
        file_text_ = std::string();
    }
    load.reason = reason;
    load.state = CacheFileState::Untouchable;
    writable_ = false;
    loaded_ = true;
    if (reason == "stopped") return load;
    // Renamed, not copied: cheap for a large file, and the name is then free
    // for a fresh cache while every byte of the old one is kept.
    if (const fs::path aside = free_name_beside(path_, ".rejected"); !aside.empty()) {
        fs::rename(path_, aside, error);
        if (!error) {
            load.state = CacheFileState::SetAside;
            load.kept_as = aside;
            writable_ = true;
        }
    }
    return load;
}

void ExplorerCacheWriter::add(std::string fen, LichessBookResponse reply) {
    std::lock_guard lock(pending_mutex_);
    pending_.emplace_back(std::move(fen), std::move(reply));
}

bool ExplorerCacheWriter::pending() const {
    if (failed_.load()) return true;
    std::lock_guard lock(pending_mutex_);
    return !pending_.empty();
}

std::optional<ExplorerCacheWriter::Failure> ExplorerCacheWriter::flush() {
    std::lock_guard file_lock(file_mutex_);
    if (!loaded_) {
        if (load_started_) return std::nullopt;  // what waits is written after the load
        load_started_ = true;
        (void)load_locked(nullptr);
    }
    std::vector<std::pair<std::string, LichessBookResponse>> waiting;
    {
        std::lock_guard lock(pending_mutex_);
        waiting.swap(pending_);
    }
    if ((waiting.empty() && !failed_) || !writable_) return std::nullopt;
    for (const auto& [fen, reply] : waiting) {
        auto member = explorer_member_json(fen, reply);
        if (auto* bytes = std::get_if<std::string>(&member)) {
            kept_.erase(fen);
            written_.insert_or_assign(fen, std::move(*bytes));
        }
    }
    // A failure is news only after a success; the next flush tries again.
    const auto failed = [this](std::string reason) {
        return std::optional<Failure>(Failure{std::move(reason), !failed_.exchange(true)});
    };
    if (!keep_original_as_.empty()) {
        // The entries that were left out stay readable in the copy, which is
        // the bytes read at start, written whole or not at all.
        if (auto error = write_file_atomically(keep_original_as_, file_text_)) {
            if (!std::exchange(copy_failure_said_, true)) {
                std::lock_guard news(news_mutex_);
                copy_news_ = OriginalCopy{keep_original_as_, error->reason};
            }
            return failed(std::move(error->reason));  // nothing written over the file yet
        }
        {
            std::lock_guard news(news_mutex_);
            copy_news_ = OriginalCopy{keep_original_as_, {}};
        }
        keep_original_as_.clear();
    }
    std::size_t size = 2;
    for (const auto& [fen, bytes] : kept_) size += bytes.size() + 1;
    for (const auto& [fen, bytes] : written_) size += bytes.size() + 1;
    std::string text;
    text.reserve(size);
    text += '{';
    for (const auto& [fen, bytes] : kept_) {
        if (text.size() > 1) text += ',';
        text += bytes;
    }
    for (const auto& [fen, bytes] : written_) {
        if (text.size() > 1) text += ',';
        text += bytes;
    }
    text += '}';
    if (auto error = write_file_atomically(path_, text)) return failed(std::move(error->reason));
    failed_ = false;
    return std::nullopt;
}

std::optional<ExplorerCacheWriter::OriginalCopy> ExplorerCacheWriter::original_copy_news() {
    std::lock_guard news(news_mutex_);
    return std::exchange(copy_news_, std::nullopt);
}

}  // namespace corvane
