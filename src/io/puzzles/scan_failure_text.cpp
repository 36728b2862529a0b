/*
 * Maps a puzzle scan's status to a translation key and fills that message with the file's path and
 * the rows read; a scan that read its file gets no key and so no text.
 */
#include "io/puzzles/scan_failure_text.h"

#include "puzzles/translated_text.h"

namespace corvane {

std::optional<std::string_view> scan_failure_key(ScanStatus status) {
    switch (status) {
    case ScanStatus::CannotOpen: return "puzzle_file_cannot_open";
    case ScanStatus::NotPuzzleFile: return "puzzle_file_not_puzzles";
    case ScanStatus::ReadFailed: return "puzzle_file_read_error";
    case ScanStatus::Finished:
    case ScanStatus::LimitReached:
    case ScanStatus::Cancelled: return std::nullopt;
    }
    // Reached only for a status value outside the listed cases, which gets no message.
    return std::nullopt;
}

std::optional<std::string> scan_failure_text(const Translations& translations, Language language,
                                             const ScanResult& result) {
    const auto key = scan_failure_key(result.status);
    if (!key) return std::nullopt;
    return tr_with(translations, language, *key, {{"path", result.path.string()}, {"rows", std::to_string(result.rows_read)}});
}

}  // namespace corvane
