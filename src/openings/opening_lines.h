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

// "Opening: ..." / "Defense: ..." for the longest line `game` starts with,
// "Starting Position" when none matches.
[[nodiscard]] std::string opening_name_for_moves(const std::vector<OpeningLine>& lines, const std::string& game,
                                                 bool human_plays_white);

}  // namespace corvane
