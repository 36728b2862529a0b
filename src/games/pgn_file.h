#pragma once
// Reading a PGN database file for the game library.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Games read from one PGN database file.
inline constexpr std::size_t pgn_file_game_limit = 2000;

// The first 2,000 games of the file as one text: lines (LF-ended, a final CR
// dropped) up to the 2,001st that starts with "[Event ", each followed by a
// line feed; lines that are not valid UTF-8 are left out. Empty when the file
// cannot be opened.
[[nodiscard]] std::string read_pgn_file(const std::string& path);

// How much of a PGN database file is read.
enum class PgnFileRead : unsigned char {
    FirstGames,  // through read_pgn_file
    Whole,       // the whole file as it stands
};

// The text of a PGN database file: a path ending in ".dat" (any letter case)
// holds scrambled bytes and is unscrambled with `scramble_key`; any other is
// read as `read`. Empty when the file cannot be read, and when a scrambled
// file does not unscramble to valid UTF-8.
[[nodiscard]] std::string read_pgn_database(const std::string& path, PgnFileRead read, std::string_view scramble_key);

}  // namespace corvane
