#pragma once
// PGN files drawn at random from the grammar, with the games a reader that
// follows the standard must find in them: a byte-order mark; LF, CR LF or CR
// line ends; UTF-8 or Windows-1252; blank and white-space lines; tags with or
// without a blank line after them, on one line, or none; brace comments with
// stray '{' and blank lines, ';' comments, '%' escape lines; NAGs and glyphs,
// glued or alone; nested variations; games from a set-up position with
// either side to move; results as tags and bare termination markers; games
// joined on one line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {

// One game as written.
struct GeneratedGame {
    std::string white, black;  // as the library lists them: "Name (Elo)", "Unknown" without a tag
    std::string result;        // the Result tag, else the termination marker
    std::string year;          // the Date tag's year, "????" without one
    std::optional<std::string> fen;  // the set-up position the game starts from
    std::vector<std::string> san;    // the main line as written, without signs and glyphs
    std::vector<std::string> uci;
    friend bool operator==(const GeneratedGame&, const GeneratedGame&) = default;
};

// Where pgn-extract reads otherwise than the standard: it does not know ';'
// comments. Its dialect writes the same games with each ';' comment as a
// brace comment.
enum class PgnDialect : std::uint8_t { Standard, PgnExtract };

struct GeneratedPgnFile {
    std::string bytes;
    std::vector<GeneratedGame> games;
};

// The file of `seed`; both dialects of one seed hold the same games.
[[nodiscard]] GeneratedPgnFile generate_pgn_file(std::uint64_t seed, PgnDialect dialect);

// White's name starts with this in every game from a set-up position.
inline constexpr const char* kSetUpGamePlayer = "Study";

}  // namespace corvane::testing
