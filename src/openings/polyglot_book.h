#pragma once
// A Polyglot opening book held whole in memory, so looking up the moves of a
// position reads nothing (io/openings/book_file.h reads the file).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "openings/book_candidate.h"

namespace corvane {

// One 16-byte entry of a book: position key, move, weight (the learn field is not kept).
struct PolyglotEntry {
    std::uint64_t key = 0;
    std::uint16_t move = 0;
    std::uint16_t weight = 0;
    friend bool operator==(const PolyglotEntry&, const PolyglotEntry&) = default;
};

// The entries of one book, sorted by key as the file keeps them. Copies share
// the entries; two books are equal when their entries are.
class PolyglotBook {
public:
    PolyglotBook() = default;
    // `entries` must be sorted by key (as a book file that reads is).
    explicit PolyglotBook(std::vector<PolyglotEntry> entries);

    // The moves stored under `key`, highest weight first (book order among
    // equal weights); none for a key the book does not hold.
    [[nodiscard]] std::vector<BookCandidate> candidates(std::uint64_t key) const;
    [[nodiscard]] std::size_t size() const { return entries_ ? entries_->size() : 0; }

    friend bool operator==(const PolyglotBook& a, const PolyglotBook& b);

private:
    std::shared_ptr<const std::vector<PolyglotEntry>> entries_;
};

}  // namespace corvane
