#include "games/player_ids.h"

#include "settings/data_folder.h"
#include "text/text_file.h"
#include "text/utf8.h"

namespace corvane {

PlayerIds parse_player_ids(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
    return PlayerIds{std::string(text.substr(0, comma)), std::string(text.substr(comma + 1))};
}

// A file that is not UTF-8 text is unreadable: no names rather than garbled ones.
PlayerIds read_player_ids() {
    const auto text = read_text_file(app_data_path("player_ids.txt"));
    return text && is_valid_utf8(*text) ? parse_player_ids(*text) : PlayerIds{};
}

}  // namespace corvane
