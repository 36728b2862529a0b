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

// One game's text read: the game, or nothing, and then why when its FEN tag
// does not read.
struct PgnGameRead {
    std::optional<PgnGame> game;
    std::string fen_error;  // empty when the FEN tag reads or there is none
};

// The games kept from a text, and those left out for their FEN tag.
struct PgnTextGames {
    std::vector<PgnGame> games;
    PgnFenFaults fen_faults;
};

// The games of `text` as PgnGameSplitter cuts them, at most `limit` of
// them, each played up to its first move that does not read as a legal move
// (SAN, or another spelling chess::parse_pgn_move reads): from its FEN tag's
// position when it has one, else from the standard start. Games without a
// single playable move are dropped, and so are games whose FEN tag does not
// read (counted in `fen_faults`). A game's result is its Result tag unless
// that is empty or "?", else its termination marker, else "*" ("1/2" read as
// "1/2-1/2"). Never fails: text that is no PGN gives no game.
[[nodiscard]] PgnTextGames read_pgn_text_games(std::string_view text, std::size_t limit = pgn_text_game_limit);

// The games of read_pgn_text_games alone.
[[nodiscard]] std::vector<PgnGame> read_pgn_games(std::string_view text, std::size_t limit = pgn_text_game_limit);

// The first game of `text` as read_pgn_games reads it. Nothing when it has
// no game with a playable move.
[[nodiscard]] std::optional<PgnGame> read_pgn_game(std::string_view text);

// One game's text as PgnGameSplitter cut it, its movetext starting
// `movetext_at` bytes in; tags count only before the movetext. No game when
// it has no playable move or its FEN tag does not read.
[[nodiscard]] PgnGameRead read_pgn_game(std::string_view game, std::size_t movetext_at);

// The player tags of a game as written: nothing for a tag that is absent.
struct PgnPlayerTags {
    std::optional<std::string> white;
    std::optional<std::string> black;
    std::string white_elo;
    std::string black_elo;
};

// The player tags of the game read_pgn_games reads first; when no game has
// a playable move, those of the first game in the text.
[[nodiscard]] PgnPlayerTags read_pgn_players(std::string_view text);

// A move token of the movetext as SAN: check and mate signs ("+", "#") and
// marks ("!", "?") dropped, castling written with zeros ("0-0", "0-0-0")
// turned into letters. Linear in the token's length.
[[nodiscard]] std::string clean_move_text(std::string_view token);

// The games of `text` as library records (read_pgn_games without the stop).
[[nodiscard]] std::vector<LibraryGame> parse_pgn_games(std::string_view text);

}  // namespace corvane
