#include "io/openings/masters_book_request.h"

#include <algorithm>
#include <thread>
#include <variant>

#include "io/openings/masters_explorer_client.h"

namespace corvane {

namespace {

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

}  // namespace

std::optional<std::variant<LichessBookResponse, ExplorerFailure>> fetch_for_masters_book(
    std::string_view base_url, std::string_view fen, std::string_view token, std::chrono::milliseconds pause,
    const std::atomic<bool>& stop) {
    if (!pause_unless_stopped(pause, stop)) return std::nullopt;
    auto reply = fetch_masters_explorer(base_url, fen, token, &stop);
    if (stop.load()) return std::nullopt;
    return reply;
}

}  // namespace corvane
