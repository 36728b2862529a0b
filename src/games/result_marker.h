#pragma once
// The termination markers that end a game's movetext.

#include <string_view>

namespace corvane {

// True for "1-0", "0-1", "1/2-1/2" and "*", and for "1/2", which some
// writers end a drawn game with.
[[nodiscard]] constexpr bool is_result_marker(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*" || token == "1/2";
}

// The result a marker or a Result tag stands for: "1/2" is the draw.
[[nodiscard]] constexpr std::string_view standard_result(std::string_view result) {
    return result == "1/2" ? std::string_view("1/2-1/2") : result;
}

}  // namespace corvane
