#pragma once
// The status line of a puzzle search that could not read its file.

#include <optional>
#include <string>
#include <string_view>

#include "io/puzzles/puzzle_scan.h"
#include "settings/settings_enums.h"
#include "settings/translations.h"

namespace corvane {

// The translation key of a failed scan's message; nothing for a scan that read
// its file (whatever it found).
[[nodiscard]] std::optional<std::string_view> scan_failure_key(ScanStatus status);

// The translated message of a failed scan, naming the file and, after a read
// error, the records read before it; nothing when the file was read.
[[nodiscard]] std::optional<std::string> scan_failure_text(const Translations& translations, Language language,
                                                            const ScanResult& result);

}  // namespace corvane
