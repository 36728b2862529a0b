#pragma once
// Messages of the player report dashboard.

#include <optional>
#include <string>
#include <variant>

#include "base/shared_value.h"
#include "games/player_report.h"

namespace corvane {

namespace report {
struct LichessIdChanged {
    std::string text;
    friend bool operator==(const LichessIdChanged&, const LichessIdChanged&) = default;
};
struct ChessComIdChanged {
    std::string text;
    friend bool operator==(const ChessComIdChanged&, const ChessComIdChanged&) = default;
};
struct Analyze {
    friend bool operator==(const Analyze&, const Analyze&) = default;
};
// A report is large: held by pointer (none: the download or analysis failed).
struct LichessReportReady {
    SharedValue<PlayerReport> report;
    friend bool operator==(const LichessReportReady&, const LichessReportReady&) = default;
};
struct ChessComReportReady {
    SharedValue<PlayerReport> report;
    friend bool operator==(const ChessComReportReady&, const ChessComReportReady&) = default;
};
// Stops the running analysis; reports still on their way are dropped.
struct Cancel {
    friend bool operator==(const Cancel&, const Cancel&) = default;
};
struct SaveIds {
    friend bool operator==(const SaveIds&, const SaveIds&) = default;
};
struct Close {
    friend bool operator==(const Close&, const Close&) = default;
};
}  // namespace report

using ReportMessage =
    std::variant<report::LichessIdChanged, report::ChessComIdChanged, report::Analyze, report::LichessReportReady,
                 report::ChessComReportReady, report::SaveIds, report::Close, report::Cancel>;

}  // namespace corvane
