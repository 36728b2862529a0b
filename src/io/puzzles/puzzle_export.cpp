/*
 * Both exports build the whole file in memory, then hand it to write_file_atomically. Any failure
 * along the way becomes an ExportFailure carrying its reason, and success is an empty optional.
 * The PDF export also loads the diagram font from the resource folder and passes its bytes to
 * build_puzzles_pdf.
 */
#include "io/puzzles/puzzle_export.h"

#include <fmt/format.h>

#include "io/puzzles/puzzle_pdf.h"
#include "io/settings/data_folder.h"
#include "io/text/text_file.h"
#include "puzzles/puzzle_pgn.h"

namespace corvane {

std::optional<ExportFailure> export_puzzles_pdf(const std::vector<Puzzle>& puzzles, std::int32_t page_count,
                                                const Translations& translations, Language language,
                                                const std::filesystem::path& path) {
    // The font is read first, so no document is built when it is missing.
    const auto font = read_text_file(resource_path(std::filesystem::path(kDiagramFontPath)));
    if (!font) return ExportFailure{fmt::format("the diagram font {} cannot be read", kDiagramFontPath)};
    auto built = build_puzzles_pdf(puzzles, page_count, translations, language, *font);
    // A failure in a puzzle is returned as it is, so nothing is written to `path`.
    if (auto* failure = std::get_if<ExportFailure>(&built)) return std::move(*failure);
    if (auto error = write_file_atomically(path, std::get<std::string>(built))) return ExportFailure{error->reason};
    return std::nullopt;
}

std::optional<ExportFailure> export_puzzles_pgn(const std::vector<Puzzle>& puzzles, std::string_view date,
                                                const std::filesystem::path& path) {
    // As with the PDF export, a failing puzzle leaves the target file untouched.
    auto text = puzzles_pgn_text(puzzles, date);
    if (auto* failure = std::get_if<ExportFailure>(&text)) return std::move(*failure);
    if (auto error = write_file_atomically(path, std::get<std::string>(text))) return ExportFailure{error->reason};
    return std::nullopt;
}

}  // namespace corvane
