#pragma once
// Lichess-shaped puzzle rows made by playing legal chess, for benchmarks and
// tests of the puzzle search and of solving: random legal games from the
// start position, a puzzle taken at a point of the game (its FEN the position
// before the first move, its moves the next 2 to 8 plies of the game), with
// ratings, popularity, play counts, themes and opening tags spread like those
// of the Lichess puzzle database. Every row replays legally from its FEN.
//
// Rows come in chunks of kSyntheticChunkRows; a chunk depends only on the
// seed and its number, so chunks can be made on several threads and the file
// is the same for a seed whatever the number of threads.

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view kPuzzleCsvHeader =
    "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";

inline constexpr std::uint64_t kSyntheticChunkRows = 1024;

// Appends the first `count` rows (at most kSyntheticChunkRows) of chunk
// `chunk`, which holds rows chunk * kSyntheticChunkRows and on; each row is
// ended by "\n", and the ids grow with the row number in the whole file.
void append_synthetic_chunk(std::uint64_t seed, std::uint64_t chunk, std::uint64_t count, std::string& out);

// A whole CSV text: the header and `rows` rows.
[[nodiscard]] std::string synthetic_puzzle_csv(std::uint64_t seed, std::uint64_t rows);

}  // namespace corvane
