#include "openings/masters_book_builder.h"

#include <algorithm>
#include <thread>
#include <variant>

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

void follow(MastersBookWalk& walk, const std::string& fen, int depth, const LichessBookResponse& reply) {
    for (std::size_t i = 0; i < reply.moves.size() && i < kMovesFollowed; ++i)
        if (auto next = fen_after_uci_move(fen, reply.moves[i].uci)) walk.queue.emplace_back(std::move(*next), depth + 1);
}

}  // namespace

MastersBookWalk start_masters_book_walk(std::uint64_t id, std::string fen) {
    MastersBookWalk walk;
    walk.id = id;
    walk.queue.emplace_back(std::move(fen), 0);
    return walk;
}

std::optional<std::string> advance_masters_book_walk(MastersBookWalk& walk, const ExplorerCache& cache) {
    while (!walk.queue.empty()) {
        auto [fen, depth] = std::move(walk.queue.front());
        walk.queue.pop_front();
        if (depth > kMaxDepth) continue;
        if (const auto cached = cache.find(fen); cached != cache.end()) {
            follow(walk, fen, depth, cached->second);
            continue;
        }
        walk.asked.emplace(fen, depth);
        return fen;
    }
    walk.asked.reset();
    return std::nullopt;
}

void masters_book_walk_answered(MastersBookWalk& walk, const LichessBookResponse* reply) {
    if (!walk.asked) return;
    const auto [fen, depth] = std::move(*walk.asked);
    walk.asked.reset();
    if (reply) follow(walk, fen, depth, *reply);
}

std::optional<LichessBookResponse> fetch_for_masters_book(std::string_view base_url, std::string_view fen,
                                                          std::string_view token, std::chrono::milliseconds pause,
                                                          const std::atomic<bool>& stop) {
    if (!pause_unless_stopped(pause, stop)) return std::nullopt;
    auto reply = fetch_masters_explorer(base_url, fen, token, &stop);
    if (stop.load()) return std::nullopt;
    if (auto* got = std::get_if<LichessBookResponse>(&reply)) return std::move(*got);
    return std::nullopt;
}

}  // namespace corvane
