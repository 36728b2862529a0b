#pragma once
// pgn-extract as an independent reader of whole PGN files, and the games of
// our readers in the same terms, so that tests can hold one against the other:
// the player names as the library lists them, the result, the year and the
// main line as UCI moves (a spelling of SAN that both accept is no difference).

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "games/library_game.h"

namespace corvane::testing {

inline constexpr const char* kPgnExtract = "/usr/games/pgn-extract";

// What both readers must agree on for one game.
struct SeenGame {
    std::string white, black, result, year;
    std::vector<std::string> moves;  // UCI
    friend bool operator==(const SeenGame&, const SeenGame&) = default;
};

std::ostream& operator<<(std::ostream& out, const SeenGame& game);

struct PgnExtractReading {
    std::vector<SeenGame> games;  // the games pgn-extract read with at least one move
    // Every tag pgn-extract gave each of those games, as it wrote them.
    std::vector<std::map<std::string, std::string>> tags;
    // The names Analyze gives the players of the first such game (its own defaults where
    // pgn-extract has no tag).
    std::string first_white, first_black;
    bool clean = true;  // pgn-extract reported nothing about the file
};

// pgn-extract's reading of `file`; its report goes to `file` with the extension ".log".
[[nodiscard]] PgnExtractReading pgn_extract_games(const std::filesystem::path& file);

// Our library games in the same terms, each main line played from its start position up to
// the first move that does not play (written as "unreadable <move>").
[[nodiscard]] std::vector<SeenGame> seen_games(const std::vector<LibraryGame>& games);

// The environment variable `name` as a number, else `fallback`: how a run of a generated
// comparison is given its seed and size.
[[nodiscard]] std::uint64_t number_from_environment(const char* name, std::uint64_t fallback);

}  // namespace corvane::testing
