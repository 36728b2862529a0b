#pragma once
// Messages of the player report dashboard.

#include <optional>
#include <string>
#include <variant>

#include "games/player_report.h"

namespace corvane {

namespace report {
struct LichessIdChanged {
    std::string text;
};
struct ChessComIdChanged {
    std::string text;
};
struct Analyze {};
struct LichessReportReady {
    std::optional<PlayerReport> report;
};
struct ChessComReportReady {
    std::optional<PlayerReport> report;
};
struct SaveIds {};
struct Close {};
}  // namespace report

using ReportMessage =
    std::variant<report::LichessIdChanged, report::ChessComIdChanged, report::Analyze, report::LichessReportReady,
                 report::ChessComReportReady, report::SaveIds, report::Close>;

}  // namespace corvane
