#include "games/player_ids.h"

namespace corvane {

PlayerIds parse_player_ids(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
    return PlayerIds{std::string(text.substr(0, comma)), std::string(text.substr(comma + 1))};
}

}  // namespace corvane
