#pragma once
// The setup page's opening catalogue: families with a default line and named
// variations, and the move text and position a chosen line loads.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct SetupFamily {
    std::string_view name;  // the opening filter's value name, e.g. "Sicilian"
    std::string_view line;  // SAN moves joined by blanks; empty for the start position
    std::vector<std::string_view> variations;
};

struct SetupVariation {
    std::string_view name;
    std::string_view line;
};

// The families offered, in opening-filter order (index 0 is "Any").
[[nodiscard]] std::span<const SetupFamily> setup_families();

// Every named variation with its line.
[[nodiscard]] std::span<const SetupVariation> setup_variations();

// The line of the variation named exactly `variation`, else the default line
// of family `defense` (the start position for an index out of range).
[[nodiscard]] std::string_view setup_line(std::uint8_t defense, std::string_view variation);

// "1. e4 c5 2. Nf3 d6" for the line "e4 c5 Nf3 d6".
[[nodiscard]] std::string numbered_notation(std::string_view line);

// The FEN after playing the line's words from the start; a word that is not
// a legal move there is skipped.
[[nodiscard]] std::string fen_after_line(std::string_view line);

}  // namespace corvane
