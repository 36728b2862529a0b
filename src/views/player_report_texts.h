#pragma once
// What the player report card shows, as plain functions of the report: its
// texts, the colour number of each value, the month bars.

#include <cstdint>
#include <string>
#include <string_view>

#include "games/player_report.h"
#include "theme/theme_palette.h"

namespace corvane {

// The colour of a value on the report card.
enum class ReportValueColour : std::uint8_t { Good = 0, Bad = 1, Neutral = 2, Warning = 3, Highlight = 4 };

// The colour's RGB for the theme (the dark variants on a dark background).
[[nodiscard]] Rgba report_value_rgba(ReportValueColour colour, const ThemePalette& palette);

struct ReportValue {
    std::string text;
    ReportValueColour colour = ReportValueColour::Neutral;
    friend bool operator==(const ReportValue&, const ReportValue&) = default;
};

// "🏆 Lichess Performance Report".
[[nodiscard]] std::string report_title(const PlayerReport& report);

// "📅 Period: 2024-01-05 to 2024-05-30"; "📅 Period: Unknown" while either
// end has no date.
[[nodiscard]] std::string report_period_text(const PlayerReport& report);

// The share of wins with one decimal ("62.5%"), good above 50 %, else a warning.
[[nodiscard]] ReportValue report_win_rate(const PlayerReport& report);

// "W3" (good), "L3" (bad) or "-" (neutral) for the current run of results.
[[nodiscard]] ReportValue report_current_streak(std::int32_t streak);

// "W5" (good): the longest run of wins.
[[nodiscard]] ReportValue report_best_streak(std::uint64_t streak);

// One bar of the monthly chart: its percentage, height in pixels and games.
struct MonthBar {
    std::string percent;  // "67%"
    int height = 2;       // one pixel per percent, at least 2
    std::string games;    // "12g"
    friend bool operator==(const MonthBar&, const MonthBar&) = default;
};
[[nodiscard]] MonthBar report_month_bar(float win_percent, std::uint64_t games);

// "05/24" for the month "2024.05"; a text shorter than 7 characters as it is.
[[nodiscard]] std::string report_month_label(std::string_view month);

}  // namespace corvane
