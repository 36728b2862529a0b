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
    std::optional<std::uint32_t> rating;
};

struct LichessOpening {
    std::string eco;
    std::string name;
};

struct LichessBookMove {
    std::string uci;
    std::string san;
    std::uint64_t white = 0;
    std::uint64_t draws = 0;
    std::uint64_t black = 0;
    std::optional<std::uint32_t> average_rating;
};

struct LichessTopGame {
    std::string id;
    std::optional<LichessPlayer> white;
    std::optional<LichessPlayer> black;
    std::optional<std::string> winner;
    std::optional<std::int32_t> year;
};

struct LichessBookResponse {
    std::uint64_t white = 0;
    std::uint64_t draws = 0;
    std::uint64_t black = 0;
    std::vector<LichessBookMove> moves;
    std::optional<LichessOpening> opening;
    std::vector<LichessTopGame> topGames;
};

// FEN (all six fields, as the rules library writes it) -> explorer reply.
using ExplorerCache = std::unordered_map<std::string, LichessBookResponse>;

}  // namespace corvane
