#pragma once
// Names the opening of the game on the board after every position change.

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace corvane {

// Updates the last-move target square, names the opening from the game's moves
// (the longest built-in line the game starts with), and clears the reference
// fields of the old position.
void update_opening_name(App& app);

// Names the position from the opening dictionary (newest position first) and
// returns the follow-up work of a position change: the new FEN for a running
// engine, and the explorer request or the VsPgn reply in those modes.
[[nodiscard]] Task lookup_opening_by_fen(App& app);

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
