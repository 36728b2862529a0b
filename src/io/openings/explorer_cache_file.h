#pragma once
// megadatabase.json in the data folder: the explorer replies kept so far.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "openings/lichess_book.h"

namespace corvane {

// The cache file's place in the data folder.
[[nodiscard]] std::filesystem::path explorer_cache_path();

enum class CacheFileState : std::uint8_t {
    Missing,     // no file yet: an empty cache, free to write
    Read,        // read whole
    SetAside,    // did not read; moved to `kept_as` so the next write loses nothing
    Untouchable  // did not read and could not be moved aside: it must not be written over
};

struct ExplorerCacheLoad {
    ExplorerCache cache;
    CacheFileState state = CacheFileState::Missing;
    std::string reason;                 // why it did not read
    std::filesystem::path kept_as;      // where a file that did not read now is
    [[nodiscard]] bool writable() const { return state != CacheFileState::Untouchable; }
};

// Reads the file once, start to end. A file that exists but does not read
// (bad JSON, a reply that breaks the record rules, a read error) is renamed to
// `megadatabase.json.rejected` (or `.rejected.N` when that name is taken)
// before anyone writes a new cache over it. `stop` ends a long read early
// (the cache then reads as Untouchable, so nothing is written).
[[nodiscard]] ExplorerCacheLoad load_explorer_cache(const std::filesystem::path& path,
                                                    const std::atomic<bool>* stop = nullptr);

// The stored cache; an empty one when the file is missing or does not read.
[[nodiscard]] ExplorerCache read_explorer_cache(const std::filesystem::path& path);

// Replaces the file with the whole cache, atomically. The reason when it failed.
[[nodiscard]] std::optional<std::string> write_explorer_cache(const ExplorerCache& cache,
                                                              const std::filesystem::path& path);

// The one writer of the cache file. Replies are added from any thread (cheap:
// they wait in a list); `flush` merges them into what the file held (read on
// the first flush) and rewrites the file once for all that waited, so a reply
// never overwrites another writer's and a burst of replies costs one write.
class ExplorerCacheWriter {
public:
    explicit ExplorerCacheWriter(std::filesystem::path path) : path_(std::move(path)) {}

    void add(std::string fen, LichessBookResponse reply);
    // Writes what waits; nothing when nothing waits or the file must be left
    // alone. The reason when the write failed (what waited is kept for the next).
    std::optional<std::string> flush();

private:
    std::filesystem::path path_;
    std::mutex pending_mutex_;
    std::vector<std::pair<std::string, LichessBookResponse>> pending_;
    std::mutex file_mutex_;  // one flush at a time
    std::optional<ExplorerCache> on_disk_;
    bool writable_ = true;
};

}  // namespace corvane
