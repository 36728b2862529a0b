#pragma once
// Printable puzzle sheets as a PDF 1.7 document: pages of six diagrams drawn
// in the "Chess Alpha" diagram font, each captioned with the side to play and
// the opponent's first move, then pages listing every solution in SAN.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "chess/position.h"
#include "puzzles/export_failure.h"
#include "puzzles/pdf_page_count.h"
#include "puzzles/puzzle.h"
#include "settings/settings_enums.h"
#include "settings/translations.h"

namespace corvane {

// The diagram font, relative to the working folder.
inline constexpr std::string_view kDiagramFontPath = "font/Alpha.ttf";

struct PdfExportCounts {
    std::uint64_t puzzles = 0;        // puzzles drawn and solved, from the front of the list
    std::uint64_t diagram_pages = 0;  // never more than ceil(puzzles / 6)
};

// How much of a list of `puzzle_count` puzzles an export of `page_count`
// diagram pages covers. A negative page count exports the whole list.
[[nodiscard]] PdfExportCounts pdf_export_counts(std::size_t puzzle_count, std::int32_t page_count);

// The eight rows of a diagram, top to bottom, seen from `solver`'s side: one
// font character per square, pieces as letters, empty dark squares "+" and
// empty light squares " ", a piece on a light square in lower case.
[[nodiscard]] std::array<std::string, 8> diagram_rows(const chess::Position& position, chess::Color solver);

// The caption of puzzle `number` (1-based) and its solution line, in UTF-8.
struct PdfPuzzleTexts {
    std::string caption;
    std::string solution;
    std::array<std::string, 8> rows;
};

// The texts of one puzzle, or a short English reason why its position or
// moves cannot be read.
[[nodiscard]] std::variant<PdfPuzzleTexts, std::string> pdf_puzzle_texts(const Puzzle& puzzle, std::size_t number,
                                                                         const Translations& translations,
                                                                         Language language);

// `text` in the Windows-1252 encoding of the caption font: characters it has
// no code for become "?", and so do invalid UTF-8 bytes.
[[nodiscard]] std::string win_ansi_text(std::string_view text);

// The bytes of the whole document, from the diagram font's bytes; the
// reason when a puzzle cannot be read.
[[nodiscard]] std::variant<std::string, ExportFailure> build_puzzles_pdf(const std::vector<Puzzle>& puzzles,
                                                                         std::int32_t page_count,
                                                                         const Translations& translations,
                                                                         Language language, std::string_view font_bytes);

}  // namespace corvane
