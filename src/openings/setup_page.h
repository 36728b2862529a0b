#pragma once
// The board setup page's record.

#include <cstdint>
#include <map>
#include <string>

namespace corvane {

struct SetupPiece {
    std::uint8_t kind = 0;
    std::uint8_t color = 0;
};

struct SetupPage {
    std::string variation = "Any";
    std::string loaded_notation;
    std::map<std::uint8_t, SetupPiece> pieces;
    std::map<std::uint8_t, std::string> zone_of_square;
    std::map<std::string, std::uint8_t> square_of_zone;
    std::uint8_t selected_kind = 0;
    std::uint8_t selected_color = 0;
    std::uint8_t side_to_move = 0;
    bool flipped = false;
    std::uint8_t defense = 0;

    // A fresh page holding the position of `fen` (piece placement and side),
    // with the variation "Any" and its own drop-zone identifiers.
    [[nodiscard]] static SetupPage reset(const std::string& fen);
};

}  // namespace corvane
