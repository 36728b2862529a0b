#pragma once
// Reading the moves of one position from a Polyglot opening book: 16-byte
// big-endian entries (key, move, weight, learn) sorted by key.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "openings/book_candidate.h"
#include "openings/book_problem.h"
#include "openings/polyglot_book.h"

namespace corvane {

// The candidates stored under `key`, highest weight first (file order among
// equal weights). A missing, unreadable or damaged book gives none.
[[nodiscard]] std::vector<BookCandidate> read_book_candidates(const std::filesystem::path& book, std::uint64_t key);

// Why the file is not a Polyglot book (empty, a size that is not a whole
// number of entries, keys out of order, unreadable), or none when it is one.
// Reads the file once, start to end; `stop` ends the read early (none).
[[nodiscard]] std::optional<BookProblem> polyglot_book_problem(const std::filesystem::path& book,
                                                              const std::atomic<bool>* stop = nullptr);

struct PolyglotBookRead {
    PolyglotBook book;
    std::optional<BookProblem> problem;  // why the file is not a Polyglot book; the book is then empty
};

// Reads the file once, start to end, into memory, checking that it is a
// Polyglot book as polyglot_book_problem does. `stop` ends the read early (an
// empty book, no problem).
[[nodiscard]] PolyglotBookRead read_polyglot_book(const std::filesystem::path& file,
                                                  const std::atomic<bool>* stop = nullptr);

}  // namespace corvane
