#pragma once
// player_ids.txt: the report's Lichess and Chess.com user names, "lichess,chesscom".

#include <string>
#include <string_view>

namespace corvane {

struct PlayerIds {
    std::string lichess;
    std::string chesscom;
};

// Exactly two comma-separated fields, kept as written (no trimming) but for a
// byte-order mark at the start; anything else gives two empty names.
[[nodiscard]] PlayerIds parse_player_ids(std::string_view text);

}  // namespace corvane
