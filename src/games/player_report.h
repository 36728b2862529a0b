#pragma once
// A player's report built from recent online games.

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

struct MonthlyTrend {
    std::string month;
    std::uint64_t games = 0;
    std::uint64_t wins = 0;
    friend bool operator==(const MonthlyTrend&, const MonthlyTrend&) = default;
};

struct PlayerReport {
    std::string source;
    std::string period_start = "9999.99.99";
    std::vector<MonthlyTrend> monthly;
    friend bool operator==(const PlayerReport&, const PlayerReport&) = default;
};

}  // namespace corvane
