#pragma once
// Reading the moves of one position from a Polyglot opening book: 16-byte
// big-endian entries (key, move, weight, learn) sorted by key.

#include <atomic>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "openings/book_candidate.h"

namespace corvane {

// The UCI text of a book move: from- and to-square, the promotion letter
// (1 knight .. 4 queen; other values none), and the king taking its own rook
// on e1/e8 written as the two-square king move.
[[nodiscard]] std::string decode_book_move(std::uint16_t move);

// The candidates stored under `key`, highest weight first (file order among
// equal weights). A missing, unreadable or damaged book gives none.
[[nodiscard]] std::vector<BookCandidate> read_book_candidates(const std::filesystem::path& book, std::uint64_t key);

// Why the file is not a Polyglot book (empty, a size that is not a whole
// number of entries, keys out of order, unreadable), or none when it is one.
// Reads the file once, start to end; `stop` ends the read early (none).
[[nodiscard]] std::optional<std::string> polyglot_book_problem(const std::filesystem::path& book,
                                                               const std::atomic<bool>* stop = nullptr);

// The place in `labels` of the active book: the label itself when one is
// selected, else the label whose book is `path` (in any spelling of ".bin",
// "bin/<name>.bin" alone or inside a books folder).
[[nodiscard]] std::optional<std::size_t> active_book_index(const std::vector<std::string>& labels,
                                                           const std::optional<std::string>& selected,
                                                           const std::optional<std::string>& path);

// The book a pick-list label stands for: "gm2600 (1.50 MB)" -> "bin/gm2600.bin".
[[nodiscard]] std::string book_path_for_label(std::string_view label);

// The spellings of a ".bin" path with its extension in every letter case,
// "x.bin" first (the book list takes "x.BIN" as a book too); any other path alone.
[[nodiscard]] std::vector<std::string> book_path_spellings(const std::string& path);

// The labels containing `filter`, ignoring letter case, in list order.
[[nodiscard]] std::vector<std::string> filter_book_labels(const std::vector<std::string>& labels,
                                                          std::string_view filter);

}  // namespace corvane
