#pragma once
// Why a puzzle-database download ended without a database, as the stream
// reports it, and the text the prompt shows for it.

#include <cstdint>
#include <string>

#include "settings/settings_enums.h"
#include "settings/translations.h"

namespace corvane {

enum class PuzzleDbFailure : std::uint8_t {
    Request,        // no answer: the transport's reason in `detail`
    Status,         // an answer that is not a success: the status in `detail`
    NoLength,       // the answer did not say how large the archive is
    Truncated,      // fewer bytes than announced: "received/total" in `detail`
    ArchiveCreate,  // the archive file could not be created
    ArchiveWrite,   // a write to the archive failed
    ArchiveRead,    // the archive could not be read back
    OutputCreate,   // the CSV file could not be created: its path in `detail`
    OutputWrite,    // writing or renaming the CSV failed
    Unpack,         // not a zstd archive, a corrupt or incomplete frame, or empty
};

struct PuzzleDbDownloadError {
    PuzzleDbFailure failure = PuzzleDbFailure::Request;
    std::string detail;
    friend bool operator==(const PuzzleDbDownloadError&, const PuzzleDbDownloadError&) = default;
};

// The one-line explanation shown on the prompt.
[[nodiscard]] std::string puzzle_db_failure_text(const Translations& translations, Language language, const PuzzleDbDownloadError& error);

}  // namespace corvane
