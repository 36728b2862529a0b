#pragma once
// The masters-book builder: after a reply is accepted, walks the explorer's
// three most played moves three plies deep, breadth first. The walk is state
// the update step keeps: positions the cache holds are expanded at once, and
// each one it lacks is asked for in background work whose reply comes back
// as a message, joins the cache and is written by the cache's one writer. A
// position already asked for (by the user or another walk) is not asked
// again: the walk waits for that answer.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "openings/lichess_book.h"

namespace corvane {

struct MastersBookWalk {
    std::uint64_t id = 0;
    std::deque<std::pair<std::string, int>> queue;    // (FEN, depth) still to visit
    std::optional<std::pair<std::string, int>> asked;  // the position whose reply is awaited
    friend bool operator==(const MastersBookWalk&, const MastersBookWalk&) = default;
};

[[nodiscard]] MastersBookWalk start_masters_book_walk(std::uint64_t id, std::string fen);

// Visits queued positions, expanding those `cache` holds without a request,
// until one must be asked for: its FEN (the walk then waits for it), or none
// when the walk is done.
[[nodiscard]] std::optional<std::string> advance_masters_book_walk(MastersBookWalk& walk, const ExplorerCache& cache);

// The awaited position's reply (none: the request failed and that branch
// ends): its first three moves are queued one ply deeper.
void masters_book_walk_answered(MastersBookWalk& walk, const LichessBookResponse* reply);

}  // namespace corvane
