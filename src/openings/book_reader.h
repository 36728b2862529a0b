#pragma once
// Polyglot opening books: book moves as UCI text, and the book pick-list's
// labels and paths.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openings/book_candidate.h"

namespace corvane {

// The UCI text of a book move: from- and to-square, the promotion letter
// (1 knight .. 4 queen; other values none), and the king taking its own rook
// on e1/e8 written as the two-square king move.
[[nodiscard]] std::string decode_book_move(std::uint16_t move);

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
