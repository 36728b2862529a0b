#include "io/games/player_ids_file.h"

#include "io/settings/data_folder.h"
#include "io/text/text_file.h"
#include "text/utf8.h"

namespace corvane {
// A file that is not UTF-8 text is unreadable: no names rather than garbled ones.
PlayerIds read_player_ids() {
    const auto text = read_text_file(app_data_path("player_ids.txt"));
    return text && is_valid_utf8(*text) ? parse_player_ids(*text) : PlayerIds{};
}

}  // namespace corvane
