#pragma once
// Real games with things inserted at random: a few of the games of a clean PGN
// text, with tokens drawn from the whole import alphabet put between their
// tokens (and now and then inside one), and main-line moves spelt another way.
// What goes in: symbols alone and glued to a move (NAGs, glyphs, signs,
// "e.p.", '=', '/', parentheses); brace, ';' and '%' comments holding any of
// it or whole lines (tags, blank lines, results, braces); variations; move
// numbers in every form; results and markers; long algebraic moves and other
// castling and promotion spellings; NUL, TAB, FF, CR, byte-order marks and
// other control bytes; very long lines and tags; and random characters and
// short strings, so that shapes nobody listed turn up too.
//
// There is no expected reading: a test holds our readers against an outside
// one on the result.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

struct MutatedPgnFile {
    std::string bytes;
    // Each change as "<byte offset>: <what> <the bytes, escaped>", offsets into `bytes`
    // as they stood when it was made, for a reader of a failure.
    std::vector<std::string> changes;
};

// The file of `seed` from the games of `clean_games`, which must be well-formed PGN whose
// main lines play from their start (a test failure otherwise).
[[nodiscard]] MutatedPgnFile mutate_pgn_games(std::string_view clean_games, std::uint64_t seed);

// `bytes` with control bytes and bytes outside ASCII written as \xNN, for a failure message.
[[nodiscard]] std::string escaped_bytes(std::string_view bytes);

}  // namespace corvane::testing
