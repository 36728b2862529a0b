/*
 * Maps each download failure to one prompt line. Most cases fill a translation key with the
 * error's detail under a named placeholder. Truncated splits its detail into two placeholders, and
 * a few cases return fixed English text.
 */
#include "puzzles/puzzle_db_failure.h"

#include "puzzles/translated_text.h"

namespace corvane {

std::string puzzle_db_failure_text(const Translations& translations, Language language, const PuzzleDbDownloadError& error) {
    const std::string& detail = error.detail;
    switch (error.failure) {
    case PuzzleDbFailure::Request: return tr_with(translations, language, "puzzle_db_failed_request", {{"detail", detail}});
    case PuzzleDbFailure::Status: return tr_with(translations, language, "puzzle_db_failed_status", {{"status", detail}});
    case PuzzleDbFailure::NoLength: return tr_with(translations, language, "puzzle_db_failed_no_length", {});
    // The detail is split at its first slash: "1200/5000" gives received "1200" and total "5000".
    // Without a slash, the whole detail becomes received and total is empty.
    case PuzzleDbFailure::Truncated: {
        const auto slash = detail.find('/');
        return tr_with(translations, language, "puzzle_db_failed_truncated",
                       {{"received", detail.substr(0, slash)},
                        {"total", slash == std::string::npos ? std::string() : detail.substr(slash + 1)}});
    }
    // These three texts do not depend on `language`; OutputCreate appends the path carried in
    // detail.
    case PuzzleDbFailure::ArchiveCreate: return "Unable to create lichess db archive.";
    case PuzzleDbFailure::ArchiveWrite: return "Error writing to the lichess db archive.";
    case PuzzleDbFailure::ArchiveRead: return tr_with(translations, language, "puzzle_db_failed_read", {{"detail", detail}});
    case PuzzleDbFailure::OutputCreate: return "Error creating file " + detail;
    case PuzzleDbFailure::OutputWrite: return tr_with(translations, language, "puzzle_db_failed_write", {{"detail", detail}});
    case PuzzleDbFailure::Unpack: return tr_with(translations, language, "puzzle_db_failed_unpack", {{"detail", detail}});
    }
    // Reached only for a value outside the enum, and then shows the raw detail.
    return detail;
}

}  // namespace corvane
