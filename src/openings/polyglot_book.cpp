/*
 * Finds the moves a Polyglot book stores under a position key. It binary-searches entries kept
 * sorted by key, decodes each matching move with decode_book_move, then orders the results by
 * weight. Copies of a book share one immutable entry vector.
 */
#include "openings/polyglot_book.h"

#include <algorithm>

#include "openings/book_reader.h"

namespace corvane {

PolyglotBook::PolyglotBook(std::vector<PolyglotEntry> entries)
    : entries_(std::make_shared<const std::vector<PolyglotEntry>>(std::move(entries))) {}

std::vector<BookCandidate> PolyglotBook::candidates(std::uint64_t key) const {
    std::vector<BookCandidate> found;
    if (!entries_) return found;
    const auto range = std::equal_range(entries_->begin(), entries_->end(), PolyglotEntry{key, 0, 0},
                                        [](const PolyglotEntry& a, const PolyglotEntry& b) { return a.key < b.key; });
    for (auto entry = range.first; entry != range.second; ++entry)
        found.push_back(BookCandidate{decode_book_move(entry->move), entry->weight});
    std::stable_sort(found.begin(), found.end(),
                     [](const BookCandidate& a, const BookCandidate& b) { return a.weight > b.weight; });
    return found;
}

bool operator==(const PolyglotBook& a, const PolyglotBook& b) {
    if (a.entries_ == b.entries_) return true;
    if (a.size() != b.size()) return false;
    // Two empty books count as equal even when one pointer is null, and this check keeps a null
    // entries_ from being dereferenced.
    return a.size() == 0 || *a.entries_ == *b.entries_;
}

}  // namespace corvane
