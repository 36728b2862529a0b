/*
 * Drives a breadth-first walk over explorer positions. The queue is first in, first out, and
 * cached positions are expanded on the spot. Each missing position is handed out through asked
 * until masters_book_walk_answered queues its moves.
 */
#include "openings/masters_book_builder.h"

#include <algorithm>

#include "openings/fen_after_uci_move.h"

namespace corvane {

namespace {

// The root is depth 0; children queued at depth 4 are dropped when popped.
constexpr int kMaxBookDepth = 3;
constexpr std::size_t kMovesFollowed = 3;

void follow(MastersBookWalk& walk, const std::string& fen, int depth, const LichessBookResponse& reply) {
    // Moves whose UCI gives no legal FEN are skipped, so a position may queue fewer than three.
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
        if (depth > kMaxBookDepth) continue;
        if (const auto cached = cache.find(fen); cached != cache.end()) {
            follow(walk, fen, depth, cached->second);
            continue;
        }
        walk.asked.emplace(fen, depth);
        return fen;
    }
    // An empty queue means nothing is awaited.
    walk.asked.reset();
    return std::nullopt;
}

void masters_book_walk_answered(MastersBookWalk& walk, const LichessBookResponse* reply) {
    if (!walk.asked) return;
    const auto [fen, depth] = std::move(*walk.asked);
    walk.asked.reset();
    if (reply) follow(walk, fen, depth, *reply);
}

}  // namespace corvane
