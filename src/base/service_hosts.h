#pragma once
// The outside services Corvane talks to. Every client takes its base URL as a
// parameter, so tests point it at a loopback server; the program passes these.

#include <string_view>

namespace corvane::net {

inline constexpr std::string_view kLichessHost = "https://lichess.org";
inline constexpr std::string_view kLichessExplorerHost = "https://explorer.lichess.ovh";
inline constexpr std::string_view kChessComHost = "https://api.chess.com";

}  // namespace corvane::net
