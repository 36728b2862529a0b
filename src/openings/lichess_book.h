/*
 * Plain value types for one explorer reply, nested as the reply, its moves, its opening and its
 * top games; each compares member by member through its defaulted equality.
 */
#pragma once
// One reply of the masters explorer; also the value type of the explorer cache.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

struct LichessPlayer {
    std::string name;
    // None when the reply gives no rating.
    std::optional<std::uint32_t> rating;
    friend bool operator==(const LichessPlayer&, const LichessPlayer&) = default;
};

struct LichessOpening {
    std::string eco;
    std::string name;
    friend bool operator==(const LichessOpening&, const LichessOpening&) = default;
};

struct LichessBookMove {
    std::string uci;
    std::string san;
    // Game counts per result for this move, 0 unless the reply gives them.
    std::uint64_t white = 0;
    std::uint64_t draws = 0;
    std::uint64_t black = 0;
    std::optional<std::uint32_t> average_rating;
    friend bool operator==(const LichessBookMove&, const LichessBookMove&) = default;
};

struct LichessTopGame {
    std::string id;
    std::optional<LichessPlayer> white;
    std::optional<LichessPlayer> black;
    // None when there is no winner value.
    std::optional<std::string> winner;
    std::optional<std::int32_t> year;
    friend bool operator==(const LichessTopGame&, const LichessTopGame&) = default;
};

struct LichessBookResponse {
    // Totals for the position itself, separate from the per-move counts in moves.
    std::uint64_t white = 0;
    std::uint64_t draws = 0;
    std::uint64_t black = 0;
    // Moves in reply order; the book builder follows only the first three.
    std::vector<LichessBookMove> moves;
    std::optional<LichessOpening> opening;
    std::vector<LichessTopGame> topGames;
    friend bool operator==(const LichessBookResponse&, const LichessBookResponse&) = default;
};

// FEN (all six fields, as the rules library writes it) -> explorer reply.
using ExplorerCache = std::unordered_map<std::string, LichessBookResponse>;

}  // namespace corvane
