/*
 * Provides fixtures for the explorer tests: the start position's FEN, a trimmed masters explorer
 * reply as raw JSON, and start_reply(), which builds a LichessBookResponse holding the same
 * totals, moves and top games. The JSON mixes key spellings, null values and missing fields.
 */
#pragma once
// Explorer replies as the service sends them, for the explorer tests.

#include <string>

#include "openings/lichess_book.h"

namespace corvane::testing {

inline constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The start position as the masters explorer answers it (trimmed to a few
// moves and games).
inline const std::string kStartReplyJson = R"({
  "white": 1017013, "draws": 1315036, "black": 738476,
  "moves": [
    {"uci": "e2e4", "san": "e4", "averageRating": 2404, "white": 465357, "draws": 515347, "black": 331221,
     "average_rating": 2404, "game": null},
    {"uci": "d2d4", "san": "d4", "white": 355891, "draws": 497009, "black": 254098, "average_rating": 2413},
    {"uci": "g1f3", "san": "Nf3", "white": 104829, "draws": 157316, "black": 75436, "average_rating": null},
    {"uci": "c2c4", "san": "c4", "white": 79826, "draws": 111349, "black": 60128}
  ],
  "topGames": [
    {"uci": "d2d4", "id": "kN6d9l2i", "winner": "black",
     "black": {"name": "Anand, V.", "rating": 2785}, "white": {"name": "Carlsen, M.", "rating": 2881},
     "year": 2014, "month": "2014-11"},
    {"uci": "e2e4", "id": "Qc4bVbT8", "winner": null, "black": {"name": "Caruana, F.", "rating": null},
     "year": null}
  ],
  "opening": null
})";

inline LichessBookResponse start_reply() {
    LichessBookResponse reply;
    reply.white = 1017013;
    reply.draws = 1315036;
    reply.black = 738476;
    // Each move lists uci, san, then the white, draws and black counts, then the average rating.
    // g1f3's null rating and c2c4's missing one both become nullopt.
    reply.moves = {{"e2e4", "e4", 465357, 515347, 331221, 2404},
                   {"d2d4", "d4", 355891, 497009, 254098, 2413},
                   {"g1f3", "Nf3", 104829, 157316, 75436, std::nullopt},
                   {"c2c4", "c4", 79826, 111349, 60128, std::nullopt}};
    // Each game lists id, white, black, winner and year. The second game has no white player and a
    // null winner and year, so all three are nullopt, and Caruana's null rating is nullopt too.
    reply.topGames = {
        {"kN6d9l2i", LichessPlayer{"Carlsen, M.", 2881}, LichessPlayer{"Anand, V.", 2785}, "black", 2014},
        {"Qc4bVbT8", std::nullopt, LichessPlayer{"Caruana, F.", std::nullopt}, std::nullopt, std::nullopt}};
    return reply;
}

}  // namespace corvane::testing
