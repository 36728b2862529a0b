#include "games/pgn_file.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "games/pgn_games.h"

namespace corvane {

std::size_t pgn_read_limit(PgnFileRead read) {
    return read == PgnFileRead::FirstGames ? pgn_file_game_limit : pgn_text_game_limit;
}

bool PgnGameCollector::begin() {
    // After the last game kept: whether the next holds a game is not worth
    // reading the rest for.
    if (library_.games.size() < limit_) return true;
    library_.more = true;
    return false;
}

namespace {

// Pieces read together at most: enough to share among threads, few enough
// that their text stays in one small buffer used again for every batch.
constexpr std::size_t kBatchPieces = 256;
constexpr std::size_t kBatchBytes = std::size_t(4) << 20;

unsigned usable_cores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

void PgnGameCollector::end(std::size_t movetext_at, bool keep) {
    if (keep) ++games_seen_;
    if (keep && open_cut_) {
        if (library_.cut_games.count++ == 0) library_.cut_games.first = games_seen_;
    }
    open_cut_ = false;
    if (keep && library_.games.size() + waiting_.size() < limit_) {
        waiting_.push_back({text_.size(), open_ + movetext_at, games_seen_});
        open_ = text_.size();
        if (library_.games.size() + waiting_.size() >= limit_ || waiting_.size() >= kBatchPieces ||
            text_.size() >= kBatchBytes)
            read_waiting();
    } else {
        text_.resize(open_);
    }
}

void PgnGameCollector::read_waiting() {
    const std::size_t count = waiting_.size();
    if (count == 0) return;
    std::vector<PgnGameRead> read(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // A few pieces at a time: one game takes microseconds.
        constexpr std::size_t step = 16;
        for (std::size_t first; (first = next.fetch_add(step)) < count;) {
            for (std::size_t i = first; i < std::min(count, first + step); ++i) {
                const std::size_t start = i == 0 ? 0 : waiting_[i - 1].end;
                read[i] = read_pgn_game(std::string_view(text_).substr(start, waiting_[i].end - start),
                                        waiting_[i].movetext_at - start);
            }
        }
    };
    // Threads pay off only for a batch of some size.
    const std::size_t helpers = std::min<std::size_t>({usable_cores(), 8, count / 32 + 1}) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();

    // Room for a library's worth at once instead of growing through a dozen
    // copies (a huge limit only grows as before).
    if (library_.games.empty()) library_.games.reserve(std::min<std::size_t>(limit_, 4096));
    for (std::size_t i = 0; i < count; ++i) {
        if (read[i].game)
            library_.games.push_back(std::move(read[i].game->game));
        else if (!read[i].fen_error.empty())
            library_.fen_faults.add(waiting_[i].number, read[i].fen_error);
    }
    text_.erase(0, open_);
    waiting_.clear();
    open_ = 0;
}

PgnLibrary PgnGameCollector::finish() {
    cutter_.end(splitter_);
    splitter_.finish();
    read_waiting();
    return std::move(library_);
}

PgnLibrary collect_pgn_text(std::string_view text, std::size_t limit) {
    PgnGameCollector collector(limit);
    (void)collector.add_text(text);
    return collector.finish();
}

PgnLibrary read_pgn_library_text(std::string_view text) { return collect_pgn_text(text, pgn_text_game_limit); }

}  // namespace corvane
