#pragma once
// Loading a game given as PGN text onto the board, and storing a parsed list
// of games as the library.

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/task.h"

namespace corvane {

struct PastedPlayers {
    std::string white = "White Player";
    std::string black = "Black Player";
};

// The player names of the game load_move_line loads from `text` (its White,
// Black, WhiteElo and BlackElo tags, read as the library reads them), a
// rating appended as "Name (1850)"; the defaults for a tag that is absent.
[[nodiscard]] PastedPlayers pasted_players(std::string_view text);

// What the games left out for their FEN tag say: which one (and how many).
[[nodiscard]] StatusPiece fen_faults_status(const PgnFenFaults& faults);

// Loads the first game of `paste_text` in Analysis mode, rewound to its
// start (its FEN tag's position, or the standard start) so stepping forward
// replays it, under its players' names. The game is played up to its first
// move that cannot be read or is illegal; the status line then names that
// move. A text without a game changes nothing on the board and says why.
// The task is what follows the new position (`after_position_change`).
[[nodiscard]] Task load_move_line(App& app);

// Makes `games` the library (searched and counted) and the game list.
void set_game_moves(App& app, std::vector<LibraryGame> games);
// The same with the game list's copy made beforehand (`listed` equal to
// `games`), so the caller's thread does not copy.
void set_game_moves(App& app, std::vector<LibraryGame> games, std::vector<LibraryGame> listed);

}  // namespace corvane
