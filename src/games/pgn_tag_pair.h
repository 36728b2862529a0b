#pragma once
// One PGN tag pair, '[Name "value"]': the one reader of tags for every road
// by which PGN text comes in.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct PgnTagPair {
    std::string_view name;
    std::string_view value;  // \" and \\ read as " and \ (see read_pgn_tag_pair)
    std::size_t end = 0;     // just after the pair's ']'
    bool value_cut = false;  // the value's closing quote was lost
};

// True when a tag pair may begin at `at`: '[', blanks, a name of letters, digits and
// '_', blanks (line ends too: a value may stand on the line after its name),
// a double quote. Reads only the name and the blanks after it,
// so trying every '[' of a text stays linear.
[[nodiscard]] bool starts_pgn_tag_pair(std::string_view text, std::size_t at);

// The tag pair at `at`, within its line: a name as above, a value in double
// quotes (only \" and \\ are escapes), blanks, ']' (or the
// line's end, where only the ']' was lost: `end` is then there). A value
// whose closing quote was lost runs to the line's end (less a ']' there),
// and so does the pair. A value that held backslashes is written into
// `unescaped`, which the result then points into. Nothing when no whole pair
// begins there (a quote left unescaped inside a value ends the value, and
// the pair with it). Stray text between the name and the value, or between
// the value and the ']', is left out, up to the next bracket or line end.
[[nodiscard]] std::optional<PgnTagPair> read_pgn_tag_pair(std::string_view text, std::size_t at,
                                                          std::string& unescaped);

// True when the ';' at `at` stands in a tag pair that has begun but never
// forms ("[Black; e4", "[ ;"): there it is a stray character, not the start
// of a comment, as pgn-extract reads it. Looks back a bounded way.
[[nodiscard]] bool semicolon_in_tag_opener(std::string_view text, std::size_t at);

}  // namespace corvane
