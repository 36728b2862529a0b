#pragma once
// Reading the game library from a PGN database file.

#include <atomic>
#include <string>
#include <string_view>

#include "games/pgn_file.h"

namespace corvane {

// Every reader here refuses what is not a regular file (a folder, a FIFO, a
// device) without waiting on it, so no load can hold a worker.

// The first 2,000 games of the file as one text: lines (ended by LF, CR LF
// or a CR alone) up to the 2,001st that starts with "[Event ", each followed
// by a line feed; a line that is not valid UTF-8 is read as Windows-1252.
// Empty when the file cannot be opened.
[[nodiscard]] std::string read_pgn_file(const std::string& path);

// The games of a PGN database file, read as a stream up to the last game kept.
// A path ending in ".dat" (any letter case) holds scrambled bytes and is
// unscrambled with `scramble_key` first (such files are small). A line that
// is not valid UTF-8 is read as Windows-1252. `readable` is false when the
// file cannot be read or does not unscramble to text, and `not_a_file` is set
// besides when the path leads to something other than a regular file.
// Setting `stop` ends the read early with the games kept so far (the caller
// no longer wants them).
[[nodiscard]] PgnLibrary read_pgn_library(const std::string& path, PgnFileRead read, std::string_view scramble_key,
                                          const std::atomic<bool>* stop = nullptr);

// The text of a PGN database file: a path ending in ".dat" (any letter case)
// holds scrambled bytes and is unscrambled with `scramble_key`; any other is
// read through read_pgn_file, or whole. Empty when the file cannot be read,
// and when a scrambled file does not unscramble to valid UTF-8.
[[nodiscard]] std::string read_pgn_database(const std::string& path, PgnFileRead read, std::string_view scramble_key);

}  // namespace corvane
