#pragma once
// One game of the PGN library.

#include <cstdint>
#include <string>
#include <vector>

#include "games/ply_texts.h"

namespace corvane {

struct LibraryGame {
    std::string white = "Unknown";
    std::string black = "Unknown";
    std::string result = "*";
    std::string year = "????";
    std::vector<std::string> moves;
    std::vector<std::uint64_t> position_hashes;
    PlyTexts comments;
    PlyTexts variations;
    friend bool operator==(const LibraryGame&, const LibraryGame&) = default;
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
