#pragma once
// What a whole-game review is asked to do.

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

struct ReviewRequest {
    std::string engine_path;             // as typed on the settings page
    std::vector<std::string> positions;  // every position of the game, in game order, as FEN
    std::uint32_t depth = 14;
    friend bool operator==(const ReviewRequest&, const ReviewRequest&) = default;
};

}  // namespace corvane
