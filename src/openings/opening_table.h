#pragma once
// The built-in opening-name table, stored scrambled inside the program. Its
// source is generated at build time by tools/opening_table_gen from the ECO
// list of pgn-extract (see resources/openings/CREDITS); the build requires it.

#include <string_view>

namespace corvane {

// The scrambled bytes: "moves|name" or "moves|name|variation" lines once
// unscrambled with builtin_opening_table_key(). The moves are English SAN as
// the game's move list writes them ("0-0", check marks), joined by blanks.
[[nodiscard]] std::string_view builtin_opening_table();

// The key the table was scrambled with when the program was built. The table
// is read with this key whatever key the settings name for other files.
[[nodiscard]] std::string_view builtin_opening_table_key();

}  // namespace corvane
