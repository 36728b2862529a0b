// PGN database reader. The file read as a stream and the same text pasted
// give the same games (both read a line that is not UTF-8 as Windows-1252),
// and so does the text given in parts of any size (a CR LF pair cut between
// two), and the scrambled ".dat" form when the text is UTF-8; the whole
// text agrees with the games parsed from it; and reading grows linearly with
// the file. tests/integration/pgn_reader_vs_pgn_extract_test.cpp holds the
// corpus against pgn-extract.

#include "fuzz_support.h"
#include "games/pgn_file.h"
#include "io/games/pgn_file_reader.h"
#include "games/pgn_games.h"
#include "text/scramble.h"
#include "text/utf8.h"

using namespace corvane;

namespace {

constexpr std::string_view kKey = "fuzz-scramble15";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    const auto plain_path = fuzz::scratch_file("games.pgn", text).string();
    const PgnLibrary streamed = read_pgn_library(plain_path, PgnFileRead::Whole, kKey);
    fuzz::require(streamed.readable, "a file that exists is readable");
    const PgnLibrary first = read_pgn_library(plain_path, PgnFileRead::FirstGames, kKey);
    fuzz::require(first.games.size() <= pgn_file_game_limit, "the configured database keeps its limit");

    const auto scrambled_path = fuzz::scratch_file("games.dat", unscramble_bytes(text, kKey)).string();
    const PgnLibrary unscrambled = read_pgn_library(scrambled_path, PgnFileRead::Whole, kKey);

    const PgnLibrary pasted = read_pgn_library_text(text);
    fuzz::require(streamed == pasted, "a file read as a stream gives the games of its text");
    PgnGameCollector in_parts(pgn_text_game_limit);
    const std::size_t part = 1 + size % 13;
    for (std::size_t at = 0; at < text.size() && in_parts.add_text(text.substr(at, part)); at += part) {
    }
    fuzz::require(in_parts.finish() == pasted, "the text in parts gives the games of the text whole");
    if (!pasted.more) {
        fuzz::require(parse_pgn_games(text) == pasted.games, "the collector keeps the games the parser reads");
    }
    if (is_valid_utf8(text)) {
        fuzz::require(unscrambled == pasted, "a scrambled file gives the games of its text");
    } else {
        fuzz::require(!unscrambled.readable, "a scrambled file that is not text does not read");
    }

    if (fuzz::wants_linear_check(text)) {
        const std::string single = fuzz::repeated_to(text, fuzz::linear_check_size);
        fuzz::require_linear(single, single + single, [](const std::string& t) { (void)read_pgn_library_text(t); },
                             "reading PGN text grows linearly");
    }
    return 0;
}
