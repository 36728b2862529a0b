/*
 * Lists the messages of the current-puzzle tab as one std::variant of small structs. Only
 * CopyToClipboard and OpenLink carry data, the text to copy and the link to open; the rest are
 * bare signals. Unused is the first alternative, so a default-built message holds it, and the
 * defaulted == compares messages member by member.
 */
#pragma once
// Messages of the current-puzzle tab.

#include <string>
#include <variant>

namespace corvane {

namespace puzzle_tab {
struct Unused {
    friend bool operator==(const Unused&, const Unused&) = default;
};
struct CopyToClipboard {
    std::string text;
    friend bool operator==(const CopyToClipboard&, const CopyToClipboard&) = default;
};
struct OpenLink {
    std::string url;
    friend bool operator==(const OpenLink&, const OpenLink&) = default;
};
struct TakeScreenshot {
    friend bool operator==(const TakeScreenshot&, const TakeScreenshot&) = default;
};
struct ExportPdf {
    friend bool operator==(const ExportPdf&, const ExportPdf&) = default;
};
struct ExportPgn {
    friend bool operator==(const ExportPgn&, const ExportPgn&) = default;
};
}  // namespace puzzle_tab

using PuzzleTabMessage = std::variant<puzzle_tab::Unused, puzzle_tab::CopyToClipboard, puzzle_tab::OpenLink,
                                      puzzle_tab::TakeScreenshot, puzzle_tab::ExportPdf, puzzle_tab::ExportPgn>;

}  // namespace corvane
