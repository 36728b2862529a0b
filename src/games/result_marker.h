#pragma once
// The termination markers that end a game's movetext.

#include <string_view>

namespace corvane {

// True for "1-0", "0-1", "1/2-1/2" and "*".
[[nodiscard]] constexpr bool is_result_marker(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

}  // namespace corvane
