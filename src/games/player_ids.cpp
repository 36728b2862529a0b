#include "games/player_ids.h"

namespace corvane {

PlayerIds parse_player_ids(std::string_view text) {
    // Some editors start a UTF-8 file with a byte-order mark; it is no part of
    // the first name (all of them go, so a name read never starts with one).
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    while (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
    return PlayerIds{std::string(text.substr(0, comma)), std::string(text.substr(comma + 1))};
}

}  // namespace corvane
