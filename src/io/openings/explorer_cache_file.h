#pragma once
// megadatabase.json in the data folder: the explorer replies kept so far.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "openings/lichess_book.h"

namespace corvane {

// The cache file's place in the data folder.
[[nodiscard]] std::filesystem::path explorer_cache_path();

enum class CacheFileState : std::uint8_t {
    Missing,     // no file yet: an empty cache, free to write
    Read,        // read; entries that did not read (`skipped`) are left out
    SetAside,    // not one object of entries; moved to `kept_as` so the next write loses nothing
    Untouchable  // did not read and could not be moved aside: it must not be written over
};

struct ExplorerCacheLoad {
    ExplorerCache cache;
    CacheFileState state = CacheFileState::Missing;
    std::string reason;             // why it did not read
    std::filesystem::path kept_as;  // SetAside: where the file now is; Read with skips or cut: where
                                    // the file as it was goes before it is first written again
    std::size_t skipped = 0;        // entries left out
    bool cut = false;               // Read: the file ended inside its object (the entries before the cut are kept)
    [[nodiscard]] bool writable() const { return state != CacheFileState::Untouchable; }
};

// Reads the file once, start to end. Entries that do not read are left out
// and counted; a file cut short keeps the entries before the cut. A file that is not one object of entries at all (bad JSON, a
// read error) is renamed to `megadatabase.json.rejected` (or `.rejected.N`
// when that name is taken) before anyone writes a new cache over it. `stop`
// ends a long read early (the cache then reads as Untouchable, so nothing is
// written).
[[nodiscard]] ExplorerCacheLoad load_explorer_cache(const std::filesystem::path& path,
                                                    const std::atomic<bool>* stop = nullptr);

// The one reader and writer of the cache file. `load` reads it once and keeps
// each entry's bytes; replies are added from any thread (cheap: they wait in a
// list); `flush` writes the kept bytes and the new entries as the whole file,
// so nothing is read or serialised twice and a burst of replies costs one
// write. Before the first write over a file that had entries left out or was
// cut short, the file as it was is written beside it (atomically, like the
// cache). Nothing is written before `load` or when the file must be left
// alone. A write that failed is tried again by the next flush, which then
// has something to write even when no reply was added.
class ExplorerCacheWriter {
public:
    explicit ExplorerCacheWriter(std::filesystem::path path) : path_(std::move(path)) {}

    // Once, before any write; a flush with no load started reads the file itself.
    ExplorerCacheLoad load(const std::atomic<bool>* stop = nullptr);
    // A load was started and has not finished: writes wait for it.
    [[nodiscard]] bool loading() const { return load_started_.load() && !loaded_.load(); }

    void add(std::string fen, LichessBookResponse reply);
    // Replies wait, or the last write failed.
    [[nodiscard]] bool pending() const;
    // Writes what waits; nothing when nothing waits, before `load`, or when the
    // file must be left alone. The failure when the write failed (what waited
    // is kept for the next).
    struct Failure {
        std::string reason;
        bool first = true;  // the write before it succeeded: this failure is news
    };
    std::optional<Failure> flush();

    // What became of the copy of the file as it was since last asked: made at
    // `path`, or not (`reason`); none when there is nothing new to say (a
    // copy that fails again is said once).
    struct OriginalCopy {
        std::filesystem::path path;
        std::string reason;  // empty: made
        friend bool operator==(const OriginalCopy&, const OriginalCopy&) = default;
    };
    [[nodiscard]] std::optional<OriginalCopy> original_copy_news();

private:
    ExplorerCacheLoad load_locked(const std::atomic<bool>* stop);

    std::filesystem::path path_;
    mutable std::mutex pending_mutex_;
    std::vector<std::pair<std::string, LichessBookResponse>> pending_;
    std::mutex file_mutex_;  // one load or flush at a time
    std::atomic<bool> load_started_{false};
    std::atomic<bool> loaded_{false};
    bool writable_ = true;
    std::atomic<bool> failed_{false};  // the last write failed: the next one writes even with nothing new
    std::string file_text_;  // the file as read: the kept entries' bytes lie here
    std::unordered_map<std::string, std::string_view> kept_;  // FEN -> its member's bytes in file_text_
    std::unordered_map<std::string, std::string> written_;    // FEN -> member bytes of entries added since
    std::filesystem::path keep_original_as_;  // empty once the original is safe (or never needed)
    std::mutex news_mutex_;
    std::optional<OriginalCopy> copy_news_;  // not yet asked for
    bool copy_failure_said_ = false;          // the copy's last failure was news already
};

}  // namespace corvane
