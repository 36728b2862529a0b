// player_ids.txt: names read are written and read back unchanged; and any
// two names without a comma are written to the file and read back from it
// unchanged, when they are UTF-8 and the first does not start with a
// byte-order mark (the input cut at its first NUL byte gives the two names).

#include "fuzz_support.h"
#include "games/player_ids.h"
#include "io/games/player_ids_file.h"
#include "text/utf8.h"
#include "effects/work.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    const PlayerIds read = parse_player_ids(text);
    const PlayerIds again = parse_player_ids(player_ids_text(read.lichess, read.chesscom));
    fuzz::require(again.lichess == read.lichess && again.chesscom == read.chesscom,
                  "names read are written and read back unchanged");

    const auto cut = text.find('\0');
    if (cut == std::string_view::npos) return 0;
    const std::string_view lichess = text.substr(0, cut);
    const std::string_view chesscom = text.substr(cut + 1);
    if (lichess.find(',') != std::string_view::npos || chesscom.find(',') != std::string_view::npos) return 0;
    // A byte-order mark at the start of the file is an editor's, not the name's.
    if (lichess.starts_with("\xEF\xBB\xBF")) return 0;
    const PlayerIds written = parse_player_ids(player_ids_text(lichess, chesscom));
    fuzz::require(written.lichess == lichess && written.chesscom == chesscom,
                  "two names are written and read back unchanged");
    if (!is_valid_utf8(text)) return 0;
    fuzz::use_scratch_home();
    fuzz::require(!save_player_ids(effect::SavePlayerIds{std::string(lichess), std::string(chesscom)}),
                  "the names file is written");
    const PlayerIds stored = read_player_ids();
    fuzz::require(stored.lichess == lichess && stored.chesscom == chesscom,
                  "two names are stored and read back unchanged");
    return 0;
}
