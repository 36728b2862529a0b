#pragma once
// One tactical puzzle of the Lichess puzzle database.

#include <cstdint>
#include <string>

namespace corvane {

// Field order is the column order of the CSV header and of the favourites table.
struct Puzzle {
    std::string puzzle_id;
    std::string fen;    // position before the first move of `moves`
    std::string moves;  // UCI moves separated by spaces; the first is the opponent's
    std::int32_t rating = 0;
    std::int32_t rd = 0;  // rating deviation
    std::int32_t popularity = 0;
    std::int32_t nb_plays = 0;
    std::string themes;  // theme tags separated by spaces
    std::string game_url;
    std::string opening_tags;  // family tag then variation tags; may be empty

    friend bool operator==(const Puzzle&, const Puzzle&) = default;
};

}  // namespace corvane
