#pragma once
// player_ids.txt in the data folder, read at start.

#include "games/player_ids.h"

namespace corvane {

// Reads player_ids.txt from the data folder; missing, unreadable or not UTF-8
// text gives empty names.
[[nodiscard]] PlayerIds read_player_ids();
}  // namespace corvane
