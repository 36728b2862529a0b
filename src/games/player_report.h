#pragma once
// A player's report built from recent online games.

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// One month of the win-rate trend.
struct MonthlyTrend {
    std::string month;  // "2024.05"
    std::uint64_t white_games = 0;
    float white_win_pct = 0;  // 0 when there were no White games
    float black_win_pct = 0;
    std::uint64_t black_games = 0;
    friend bool operator==(const MonthlyTrend&, const MonthlyTrend&) = default;
};

struct PlayerReport {
    std::string source;                       // "Lichess" or "Chess.com"
    std::string period_start = "9999.99.99";  // earliest game date as written; this when no game had one
    std::string period_end = "0000.00.00";
    std::string best_opening = "Not enough data";
    std::string worst_opening = "Not enough data";
    std::vector<std::string> notes;
    std::string advice;
    std::vector<MonthlyTrend> monthly;  // ascending months
    std::uint64_t games = 0;
    std::uint64_t wins = 0;
    std::uint64_t losses = 0;
    std::uint64_t draws = 0;
    // By plies: opening under 42, middlegame 42 to 81, endgame 82 or more.
    std::uint64_t opening_wins = 0;
    std::uint64_t opening_losses = 0;
    std::uint64_t middlegame_wins = 0;
    std::uint64_t middlegame_losses = 0;
    std::uint64_t endgame_wins = 0;
    std::uint64_t endgame_losses = 0;
    // Against a rated opponent at least as strong as the user.
    std::uint64_t vs_higher_wins = 0;
    std::uint64_t vs_higher_losses = 0;
    std::uint64_t vs_higher_draws = 0;
    std::uint64_t avg_opponent_rating = 0;
    std::uint64_t white_wins = 0;
    std::uint64_t white_losses = 0;
    std::uint64_t black_wins = 0;
    std::uint64_t black_losses = 0;
    std::uint64_t blitz_wins = 0;
    std::uint64_t blitz_losses = 0;
    std::uint64_t blitz_draws = 0;
    std::uint64_t rapid_wins = 0;
    std::uint64_t rapid_losses = 0;
    std::uint64_t rapid_draws = 0;
    std::uint64_t bullet_wins = 0;
    std::uint64_t bullet_losses = 0;
    std::uint64_t bullet_draws = 0;
    std::uint64_t estimated_tpr = 0;
    std::uint64_t best_streak = 0;
    std::uint64_t white_opening_wins = 0;
    std::uint64_t white_opening_losses = 0;
    std::uint64_t white_middlegame_wins = 0;
    std::uint64_t white_middlegame_losses = 0;
    std::uint64_t white_endgame_wins = 0;
    std::uint64_t white_endgame_losses = 0;
    std::uint64_t black_opening_wins = 0;
    std::uint64_t black_opening_losses = 0;
    std::uint64_t black_middlegame_wins = 0;
    std::uint64_t black_middlegame_losses = 0;
    std::uint64_t black_endgame_wins = 0;
    std::uint64_t black_endgame_losses = 0;
    std::int32_t current_streak = 0;  // wins (> 0), losses (< 0), 0 after a draw
    friend bool operator==(const PlayerReport&, const PlayerReport&) = default;
};

}  // namespace corvane
