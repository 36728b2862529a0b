#pragma once
// The lines of the built-in opening-name table and the name of a game's opening.

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One named line of the built-in table.
struct OpeningLine {
    std::string moves;  // SAN moves joined by single blanks
    std::string name;
    std::string variation;
};

// The lines of the built-in table, unscrambled with `key`.
[[nodiscard]] std::vector<OpeningLine> opening_lines(std::string_view scrambled_table, std::string_view key);

// The name of the longest line `game` starts with, in the dictionary's form
// (so the name does not change form between the two lookups), "Starting
// Position" when none matches.
[[nodiscard]] std::string opening_name_for_moves(const std::vector<OpeningLine>& lines, const std::string& game);

}  // namespace corvane
