#pragma once
// Reading PGN text into library games: tags, the main line in SAN, comments
// and variations by the number of moves read before them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/library_game.h"

namespace corvane {

// Games kept from one pasted or fetched text.
inline constexpr std::size_t pgn_text_game_limit = 3000;

// One game read from PGN text and where its main line stopped.
struct PgnGame {
    LibraryGame game;
    // The first move text that could not be played from the position before
    // it (that move and every later one are dropped), and its 0-based index
    // among the game's move texts; nothing when the whole line played.
    std::optional<std::string> stopped_at;
    std::size_t stopped_index = 0;
};

// The games of `text` (split at "[Event "), at most `limit` of them, each
// played from the standard start position up to its first move that does not
// read as a legal SAN move. Pieces without a single playable move are dropped.
// Never fails: text that is no PGN gives no game.
[[nodiscard]] std::vector<PgnGame> read_pgn_games(std::string_view text, std::size_t limit = pgn_text_game_limit);

// One piece of PGN text (a game's tags and movetext) as read_pgn_games reads
// it: the movetext starts after the first blank line, else after the tag
// pairs the piece starts with, and only tags before it count; CRLF and LF
// line ends read alike. Nothing when it has no playable move.
[[nodiscard]] std::optional<PgnGame> read_pgn_game(std::string_view piece);

// A move token of the movetext as SAN: check and mate signs ("+", "#") and
// marks ("!", "?") dropped, castling written with zeros ("0-0", "0-0-0")
// turned into letters. Linear in the token's length.
[[nodiscard]] std::string clean_move_text(std::string_view token);

// The games of `text` as library records (read_pgn_games without the stop).
[[nodiscard]] std::vector<LibraryGame> parse_pgn_games(std::string_view text);

}  // namespace corvane
