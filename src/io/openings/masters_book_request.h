#pragma once
// The masters-book builder's one request, run in background work.

#include <atomic>
#include <chrono>
#include <optional>
#include <string_view>
#include <variant>

#include "openings/explorer_failure.h"
#include "openings/lichess_book.h"

namespace corvane {

// The builder's request: waits `pause` (so requests are spaced apart), then
// asks the explorer: its reply or why there is none. None when `stop` is set,
// which is checked during the pause and by the request itself.
[[nodiscard]] std::optional<std::variant<LichessBookResponse, ExplorerFailure>> fetch_for_masters_book(
    std::string_view base_url, std::string_view fen, std::string_view token, std::chrono::milliseconds pause,
    const std::atomic<bool>& stop);

}  // namespace corvane
