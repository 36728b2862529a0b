#pragma once
// Puzzles as PGN games: the puzzle's facts in tag pairs and its whole line,
// the opponent's first move included, as standard SAN movetext.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzles/export_failure.h"
#include "puzzles/puzzle.h"

namespace corvane {

// The puzzle's page on the Lichess training site; the id is percent-encoded
// as one path segment.
[[nodiscard]] std::string puzzle_training_link(std::string_view puzzle_id);

// The PGN date ("2026.03.15") of `date`; "????.??.??" for no valid date.
[[nodiscard]] std::string pgn_date(std::chrono::year_month_day date);

// One game per puzzle, in list order, dated `date`; the reason when a
// puzzle's position or moves cannot be read. No puzzles give an empty text.
[[nodiscard]] std::variant<std::string, ExportFailure> puzzles_pgn_text(const std::vector<Puzzle>& puzzles,
                                                                        std::string_view date);

}  // namespace corvane
