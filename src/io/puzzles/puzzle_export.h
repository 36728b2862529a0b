#pragma once
// Puzzle exports written to the file the user chose: the PDF sheets and the
// PGN games.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "puzzles/export_failure.h"
#include "puzzles/puzzle.h"
#include "settings/settings_enums.h"
#include "settings/translations.h"

namespace corvane {

// Reads the diagram font, builds the document and writes it atomically to
// `path`; the reason when the font, a puzzle or the write fails.
[[nodiscard]] std::optional<ExportFailure> export_puzzles_pdf(const std::vector<Puzzle>& puzzles,
                                                              std::int32_t page_count,
                                                              const Translations& translations, Language language,
                                                              const std::filesystem::path& path);

// Builds the text and writes it atomically to `path`; the reason when a
// puzzle or the write fails.
[[nodiscard]] std::optional<ExportFailure> export_puzzles_pgn(const std::vector<Puzzle>& puzzles, std::string_view date,
                                                              const std::filesystem::path& path);

}  // namespace corvane
