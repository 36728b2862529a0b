#pragma once
// The game played on the board as PGN, for a file of its own or for the
// end of an existing PGN file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/position.h"
#include "chess/types.h"

namespace corvane {

// The Site of a game saved to a file of its own, and of one appended.
inline constexpr std::string_view saved_game_site = "Corvane";
inline constexpr std::string_view appended_game_site = "Tessaroll";

// The moves joining each position of `line` to the next, in standard SAN
// (English piece letters, "O-O"), whatever language the board shows them in;
// they stop where no legal move joins two positions.
[[nodiscard]] std::vector<std::string> line_san_moves(const std::vector<chess::Position>& line);

// Tags (Event "Vs Engine", the site, the human on `human_color`'s side and the
// engine on the other, Result "*"), an empty line, the moves of `line` in SAN
// numbered as from its first position, and "*" followed by an empty line. A
// line that does not begin at the standard start also gets SetUp and FEN
// tags, so its moves read as legal.
[[nodiscard]] std::string played_game_pgn(const std::vector<chess::Position>& line, chess::Color human_color,
                                          std::string_view site);

}  // namespace corvane
