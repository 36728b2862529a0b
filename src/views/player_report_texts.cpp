/*
 * Formats the values on the player report card. Titles and dates are plain text. Rates and streaks
 * pair a text with a colour category, which report_value_rgba turns into a theme colour through
 * category_text.
 */
#include "views/player_report_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "text/number_format.h"
#include "theme/theme_styles.h"

namespace corvane {

namespace {

// Dotted dates become dashed: "2024.01.05" becomes "2024-01-05".
std::string dashed(std::string text) {
    std::replace(text.begin(), text.end(), '.', '-');
    return text;
}

}  // namespace

Rgba report_value_rgba(ReportValueColour colour, const ThemePalette& palette) {
    return category_text(static_cast<std::uint8_t>(colour), palette);
}

std::string report_title(const PlayerReport& report) { return fmt::format("🏆 {} Performance Report", report.source); }

std::string report_period_text(const PlayerReport& report) {
    // Either of these values on its end means that end has no date, and then the whole period is
    // unknown.
    if (report.period_start == "9999.99.99" || report.period_end == "0000.00.00") return "📅 Period: Unknown";
    return fmt::format("📅 Period: {} to {}", dashed(report.period_start), dashed(report.period_end));
}

ReportValue report_win_rate(const PlayerReport& report) {
    // No games gives 0.0 instead of a division by zero. 5 wins in 8 games gives 62.5, which shows
    // as good.
    const double rate =
        report.games == 0 ? 0.0 : static_cast<double>(report.wins) * 100.0 / static_cast<double>(report.games);
    return {format_fixed(rate, 1) + "%", rate > 50.0 ? ReportValueColour::Good : ReportValueColour::Warning};
}

ReportValue report_current_streak(std::int32_t streak) {
    if (streak > 0) return {fmt::format("W{}", streak), ReportValueColour::Good};
    // The streak is widened before negation, so negating the most negative int32 cannot overflow.
    if (streak < 0) return {fmt::format("L{}", -static_cast<std::int64_t>(streak)), ReportValueColour::Bad};
    return {"-", ReportValueColour::Neutral};
}

ReportValue report_best_streak(std::uint64_t streak) { return {fmt::format("W{}", streak), ReportValueColour::Good}; }

MonthBar report_month_bar(float win_percent, std::uint64_t games) {
    // NaN or infinity becomes 0, and other values are clamped to 0–100. 66.6 shows "67%" with
    // height 67, while 0.4 shows "0%" with the minimum height of 2.
    const float percent = std::isfinite(win_percent) ? std::clamp(win_percent, 0.0f, 100.0f) : 0.0f;
    return {format_fixed(percent, 0, SignedZero::Drop) + "%", std::max(2, static_cast<int>(std::lround(percent))),
            fmt::format("{}g", games)};
}

std::string report_month_label(std::string_view month) {
    if (month.size() < 7) return std::string(month);
    // Characters 5–6 give the month and characters 2–3 the year, so "2024.05" becomes "05/24".
    return fmt::format("{}/{}", month.substr(5, 2), month.substr(2, 2));
}

}  // namespace corvane
