#pragma once
// What the puzzle-database prompt says while the database comes in: the
// busy button names the phase, and the percent says what it measures.

#include <string>

#include "core/app.h"

namespace corvane {

// The translated text of the prompt's button: download, downloading,
// unpacking, or retry after a failure.
[[nodiscard]] std::string puzzle_db_button_text(const App& app);

// "42.00% of the archive downloaded" (or unpacked), translated; empty before
// the first report.
[[nodiscard]] std::string puzzle_db_progress_line(const App& app);

}  // namespace corvane
