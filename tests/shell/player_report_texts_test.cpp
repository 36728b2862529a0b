/*
 * Tests the texts and colours of the player performance report: title and period lines, win rate,
 * streaks, monthly bars and labels. It also checks how each ReportValueColour maps to RGBA in a
 * light and a dark board theme. The results helper builds reports with a consistent game count.
 */
#include <gtest/gtest.h>

#include "views/player_report_texts.h"

#include <limits>

namespace corvane {
namespace {

PlayerReport results(std::uint64_t wins, std::uint64_t losses, std::uint64_t draws) {
    PlayerReport r;
    r.wins = wins;
    r.losses = losses;
    r.draws = draws;
    // games is the sum of the three results, which the win rate divides by.
    r.games = wins + losses + draws;
    return r;
}

TEST(PlayerReportTexts, TitleAndPeriod) {
    PlayerReport r;
    r.source = "Chess.com";
    EXPECT_EQ(report_title(r), "🏆 Chess.com Performance Report");
    EXPECT_EQ(report_period_text(r), "📅 Period: Unknown");
    r.period_start = "2024.01.05";
    // The period needs both dates; once both are set, the dots in each are shown as dashes.
    EXPECT_EQ(report_period_text(r), "📅 Period: Unknown") << "one end still without a date";
    r.period_end = "2024.05.30";
    EXPECT_EQ(report_period_text(r), "📅 Period: 2024-01-05 to 2024-05-30");
}

TEST(PlayerReportTexts, WinRateIsGoodOnlyAboveHalf) {
    const struct {
        PlayerReport report;
        const char* text;
        ReportValueColour colour;
    } cases[] = {
        {results(0, 0, 0), "0.0%", ReportValueColour::Warning},
        {results(1, 1, 0), "50.0%", ReportValueColour::Warning},
        {results(2, 0, 1), "66.7%", ReportValueColour::Good},
        {results(1, 1, 1), "33.3%", ReportValueColour::Warning},
        {results(501, 499, 0), "50.1%", ReportValueColour::Good},
    };
    for (const auto& c : cases) EXPECT_EQ(report_win_rate(c.report), (ReportValue{c.text, c.colour})) << c.text;
}

TEST(PlayerReportTexts, Streaks) {
    const struct {
        std::int32_t streak;
        ReportValue value;
    } cases[] = {
        {4, {"W4", ReportValueColour::Good}},
        {-3, {"L3", ReportValueColour::Bad}},
        {0, {"-", ReportValueColour::Neutral}},
        {std::numeric_limits<std::int32_t>::min(), {"L2147483648", ReportValueColour::Bad}},
    };
    for (const auto& c : cases) EXPECT_EQ(report_current_streak(c.streak), c.value) << c.streak;
    EXPECT_EQ(report_best_streak(7), (ReportValue{"W7", ReportValueColour::Good}));
}

TEST(PlayerReportTexts, MonthBarsAndLabels) {
    const struct {
        float percent;
        std::uint64_t games;
        MonthBar bar;
    } bars[] = {
        {0.0f, 0, {"0%", 2, "0g"}},
        {1.4f, 12, {"1%", 2, "12g"}},
        {200.0f / 3, 3, {"67%", 67, "3g"}},
        {100.0f, 41, {"100%", 100, "41g"}},
    };
    for (const auto& c : bars) EXPECT_EQ(report_month_bar(c.percent, c.games), c.bar) << c.percent;

    const struct {
        const char* month;
        const char* label;
    } labels[] = {{"2024.05", "05/24"}, {"1999.12", "12/99"}, {"2024.5", "2024.5"}, {"", ""}};
    for (const auto& c : labels) EXPECT_EQ(report_month_label(c.month), c.label) << c.month;
}

TEST(PlayerReportTexts, ValueColoursFollowTheThemesDarkness) {
    // The same value colour gives different RGBA depending on whether the palette is dark.
    const ThemePalette light = board_theme_palette(BoardTheme::Blue);
    const ThemePalette dark = board_theme_palette(BoardTheme::BlueDark);
    EXPECT_EQ(report_value_rgba(ReportValueColour::Good, light), (Rgba{0.1f, 0.6f, 0.1f, 1.0f}));
    EXPECT_EQ(report_value_rgba(ReportValueColour::Bad, dark), (Rgba{1.0f, 0.4f, 0.4f, 1.0f}));
    EXPECT_EQ(report_value_rgba(ReportValueColour::Neutral, light), (Rgba{0.1f, 0.1f, 0.1f, 1.0f}));
    EXPECT_EQ(report_value_rgba(ReportValueColour::Warning, dark), (Rgba{1.0f, 0.7f, 0.3f, 1.0f}));
    EXPECT_EQ(report_value_rgba(ReportValueColour::Highlight, light), (Rgba{0.5f, 0.1f, 0.6f, 1.0f}));
}

}  // namespace
}  // namespace corvane
