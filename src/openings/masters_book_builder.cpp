#include "openings/masters_book_builder.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

#include "openings/explorer_cache_file.h"
#include "openings/fen_after_uci_move.h"
#include "openings/masters_explorer_client.h"

namespace corvane {

namespace {

constexpr int kMaxDepth = 3;
constexpr std::size_t kMovesFollowed = 3;

// Waits `pause` in short steps, so a program that is closing is never held up;
// false when asked to stop.
bool pause_unless_stopped(std::chrono::milliseconds pause, const std::atomic<bool>& stop) {
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + pause;
    while (!stop.load()) {
        const auto now = clock::now();
        if (now >= until) return true;
        std::this_thread::sleep_for(std::min<clock::duration>(until - now, std::chrono::milliseconds(10)));
    }
    return false;
}

std::vector<std::string> first_moves(const LichessBookResponse& reply) {
    std::vector<std::string> moves;
    for (std::size_t i = 0; i < reply.moves.size() && i < kMovesFollowed; ++i) moves.push_back(reply.moves[i].uci);
    return moves;
}

}  // namespace

std::size_t build_masters_book(const MastersBookSettings& settings, std::string_view start_fen,
                               const std::atomic<bool>& stop) {
    ExplorerCache cache = read_explorer_cache(settings.cache_file);
    std::deque<std::pair<std::string, int>> queue;
    queue.emplace_back(std::string(start_fen), 0);
    std::size_t requests = 0;

    while (!queue.empty() && !stop.load()) {
        auto [fen, depth] = std::move(queue.front());
        queue.pop_front();
        if (depth > kMaxDepth) continue;

        std::vector<std::string> follow;
        if (const auto cached = cache.find(fen); cached != cache.end()) {
            follow = first_moves(cached->second);
        } else {
            if (!pause_unless_stopped(settings.pause, stop)) break;
            ++requests;
            const std::string token = settings.token ? settings.token() : std::string();
            auto reply = fetch_masters_explorer(settings.base_url, fen, token, &stop);
            auto* got = std::get_if<LichessBookResponse>(&reply);
            if (!got) continue;
            follow = first_moves(*got);
            cache.insert_or_assign(fen, std::move(*got));
            (void)write_explorer_cache(cache, settings.cache_file);  // a failed write loses nothing held here
        }
        for (const std::string& uci : follow)
            if (auto next = fen_after_uci_move(fen, uci)) queue.emplace_back(std::move(*next), depth + 1);
    }
    return requests;
}

}  // namespace corvane
