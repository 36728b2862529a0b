#pragma once
// Reading the game library from a PGN database file.

#include <atomic>
#include <string>
#include <string_view>

#include "games/pgn_file.h"

namespace corvane {

// The reader refuses what is not a regular file (a folder, a FIFO, a
// device) without waiting on it, so no load can hold a worker.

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

}  // namespace corvane
