#pragma once
// Messages of the current-puzzle tab.

#include <string>
#include <variant>

namespace corvane {

namespace puzzle_tab {
struct Unused {};
struct CopyToClipboard {
    std::string text;
};
struct OpenLink {
    std::string url;
};
struct TakeScreenshot {};
struct ExportPdf {};
struct ExportPgn {};
}  // namespace puzzle_tab

using PuzzleTabMessage = std::variant<puzzle_tab::Unused, puzzle_tab::CopyToClipboard, puzzle_tab::OpenLink,
                                      puzzle_tab::TakeScreenshot, puzzle_tab::ExportPdf, puzzle_tab::ExportPgn>;

}  // namespace corvane
