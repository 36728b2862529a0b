#pragma once
// A Polyglot opening book read whole into memory, so looking up the moves of
// a position reads nothing.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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

struct PolyglotBookRead {
    PolyglotBook book;
    std::optional<std::string> problem;  // why the file is not a Polyglot book; the book is then empty
};

// Reads the file once, start to end, checking that it is a Polyglot book (not
// empty, a whole number of entries, keys in order, readable). `stop` ends the
// read early (an empty book, no problem).
[[nodiscard]] PolyglotBookRead read_polyglot_book(const std::filesystem::path& file,
                                                  const std::atomic<bool>* stop = nullptr);

}  // namespace corvane
