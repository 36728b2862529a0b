#include "games/pgn_file.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

#include "games/pgn_games.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

// Most lines are ASCII: eight bytes are checked at a time before the
// UTF-8 rules are applied.
bool is_pgn_text_line(std::string_view line) {
    std::size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, line.data() + i, 8);
        if (word & 0x8080808080808080ULL) return is_valid_utf8(line);
    }
    for (; i < line.size(); ++i)
        if (static_cast<unsigned char>(line[i]) >= 0x80) return is_valid_utf8(line);
    return true;
}

std::size_t pgn_read_limit(PgnFileRead read) {
    return read == PgnFileRead::FirstGames ? pgn_file_game_limit : pgn_text_game_limit;
}

bool PgnGameCollector::add_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A game starts at every "[Event " (as parse_pgn_games splits), which
    // never spans a line.
    constexpr std::string_view marker = "[Event ";
    std::size_t from = 0;
    for (auto at = line.find(marker); at != std::string_view::npos; at = line.find(marker, at + 1)) {
        text_.append(line.substr(from, at - from));
        end_piece();
        if (library_.games.size() >= limit_) {
            // A piece after the last game kept: whether it holds a game is not
            // worth reading the rest for.
            library_.more = true;
            return false;
        }
        from = at;
    }
    text_.append(line.substr(from));
    text_ += '\n';
    return true;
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

void PgnGameCollector::end_piece() {
    const std::string_view piece = std::string_view(text_).substr(open_);
    if (library_.games.size() + ends_.size() < limit_ && !trim(piece).empty()) {
        ends_.push_back(text_.size());
        open_ = text_.size();
        if (library_.games.size() + ends_.size() >= limit_ || ends_.size() >= kBatchPieces ||
            text_.size() >= kBatchBytes)
            read_waiting();
    } else {
        text_.resize(open_);
    }
}

void PgnGameCollector::read_waiting() {
    const std::size_t count = ends_.size();
    if (count == 0) return;
    std::vector<std::optional<PgnGame>> read(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // A few pieces at a time: one game takes microseconds.
        constexpr std::size_t step = 16;
        for (std::size_t first; (first = next.fetch_add(step)) < count;) {
            for (std::size_t i = first; i < std::min(count, first + step); ++i) {
                const std::size_t start = i == 0 ? 0 : ends_[i - 1];
                read[i] = read_pgn_game(std::string_view(text_).substr(start, ends_[i] - start));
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
    for (auto& game : read)
        if (game) library_.games.push_back(std::move(game->game));
    text_.erase(0, open_);
    ends_.clear();
    open_ = 0;
}

PgnLibrary PgnGameCollector::finish() {
    if (!library_.more) {
        end_piece();
        read_waiting();
    }
    return std::move(library_);
}

PgnLibrary collect_pgn_text(std::string_view text, std::size_t limit) {
    PgnGameCollector collector(limit);
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        const auto line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (is_pgn_text_line(line) && !collector.add_line(line)) break;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return collector.finish();
}

PgnLibrary read_pgn_library_text(std::string_view text) { return collect_pgn_text(text, pgn_text_game_limit); }

}  // namespace corvane
