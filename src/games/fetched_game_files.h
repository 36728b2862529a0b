#pragma once
// The data-folder files that keep each service's fetched games.

#include <cstdint>
#include <string_view>

namespace corvane {

// The stored file of each service by colour (0 White, else Black).
[[nodiscard]] std::string_view lichess_games_file(std::uint8_t color);
[[nodiscard]] std::string_view chesscom_games_file(std::uint8_t color);

}  // namespace corvane
