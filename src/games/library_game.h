#pragma once
// One game of the PGN library.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/position.h"
#include "games/ply_texts.h"

namespace corvane {

struct LibraryGame {
    std::string white = "Unknown";
    std::string black = "Unknown";
    std::string result = "*";
    std::string year = "????";
    // The position the moves are played from, as FEN, when the game has one
    // of its own (a FEN tag); empty for the standard start, so that most
    // games spend nothing on it.
    std::string start_fen;
    std::vector<std::string> moves;  // SAN
    std::vector<std::uint64_t> position_hashes;
    PlyTexts comments;
    PlyTexts variations;
    friend bool operator==(const LibraryGame&, const LibraryGame&) = default;
};

// The position `game` starts from: its `start_fen`, the standard start when
// that is empty (or, never for a game the reader made, does not read).
[[nodiscard]] chess::Position start_position(const LibraryGame& game);

// The games of a text or file left out because their FEN tag does not read
// as a position.
struct PgnFenFaults {
    std::size_t count = 0;
    std::size_t first = 0;   // the 1-based number of the first of them among the source's games
    std::string reason;      // why its FEN does not read
    // Counts game `number`, kept as the first when it is.
    void add(std::size_t number, std::string_view why);
    friend bool operator==(const PgnFenFaults&, const PgnFenFaults&) = default;
};

// Games of a PGN file cut short because their text would pass the bound of
// one game (a comment or a variation never closed): each keeps its moves
// before the cut.
struct PgnCutGames {
    std::size_t count = 0;
    std::size_t first = 0;  // the 1-based number of the first of them among the source's games
    friend bool operator==(const PgnCutGames&, const PgnCutGames&) = default;
};

// Which list a game number addresses: the library's games or the explorer's
// top games of the current position. Each list is numbered from 0 on its own.
enum class GameSource : std::uint8_t { Library, ExplorerTopGame };

// A game that reached the position on the board, as the Reference DB pane
// lists it, and the game it opens.
struct ReferenceGameLine {
    std::string text;
    GameSource source = GameSource::Library;
    std::size_t index = 0;
    friend bool operator==(const ReferenceGameLine&, const ReferenceGameLine&) = default;
};

}  // namespace corvane
