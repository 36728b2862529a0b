#pragma once
// The game played on the board as PGN, saved to a file of its own or added
// to the end of an existing PGN file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/types.h"

namespace corvane {

// The Site of a game saved to a file of its own, and of one appended.
inline constexpr std::string_view saved_game_site = "Corvane";
inline constexpr std::string_view appended_game_site = "Tessaroll";

// Tags (Event "Vs Engine", the site, the human on `human_color`'s side and the
// engine on the other, Result "*"), an empty line, the moves numbered from 1
// as shown, and "*" followed by an empty line.
[[nodiscard]] std::string played_game_pgn(const std::vector<std::string>& moves, chess::Color human_color,
                                          std::string_view site);

// Adds `text` to the end of the file, creating it (read and write for
// everyone, less the process's creation mask) when it is missing. Appenders
// of the same file take turns, and a write that fails part way is cut back,
// so the file holds either all of the text or none of it. The system's
// reason on failure.
[[nodiscard]] std::optional<std::string> append_to_file(const std::string& path, std::string_view text);

}  // namespace corvane
