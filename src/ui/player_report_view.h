#pragma once
// One player report drawn as a dashboard card: results, time controls,
// colours and streaks, phases and ratings, openings, the coach's notes and the
// monthly win-rate chart. Built whole from the report; the dashboard builds a
// new one when the report or the theme's darkness changes.

#include <QFrame>

#include <cstdint>
#include <string>

#include "games/player_report.h"
#include "theme/theme_palette.h"
#include "views/player_report_texts.h"

namespace corvane::ui {

class PlayerReportView : public QFrame {
public:
    PlayerReportView(const PlayerReport& report, const ThemePalette& palette, QWidget* parent = nullptr);

    [[nodiscard]] const PlayerReport& report() const { return report_; }
    [[nodiscard]] bool dark() const { return dark_; }

private:
    PlayerReport report_;
    bool dark_ = false;
};

// A label (size 12) above a value (size 16) in one of the value colours.
[[nodiscard]] QWidget* labelled_value(const std::string& label, const std::string& value, ReportValueColour colour,
                                      const ThemePalette& palette);

// A titled card of three values: wins, losses and draws.
[[nodiscard]] QWidget* stat_card(const std::string& title, std::uint64_t wins, std::uint64_t losses,
                                 std::uint64_t draws, const ThemePalette& palette);

// A label followed by "{}W" and "{}L".
[[nodiscard]] QWidget* report_row(const std::string& label, std::uint64_t wins, std::uint64_t losses);

}  // namespace corvane::ui
