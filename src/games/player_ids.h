#pragma once
// player_ids.txt: the report's Lichess and Chess.com user names, "lichess,chesscom".

#include <string>
#include <string_view>

namespace corvane {

struct PlayerIds {
    std::string lichess;
    std::string chesscom;
};

// Exactly two comma-separated fields, kept as written (no trimming); anything
// else gives two empty names.
[[nodiscard]] PlayerIds parse_player_ids(std::string_view text);

// Reads player_ids.txt from the data folder; missing, unreadable or not UTF-8
// text gives empty names.
[[nodiscard]] PlayerIds read_player_ids();

}  // namespace corvane
