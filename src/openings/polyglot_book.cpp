#include "openings/polyglot_book.h"

#include <algorithm>
#include <fstream>

#include "openings/book_reader.h"

namespace corvane {
namespace {

constexpr std::size_t kEntrySize = 16;

std::uint64_t big_endian(const char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

}  // namespace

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
    return a.size() == 0 || *a.entries_ == *b.entries_;
}

PolyglotBookRead read_polyglot_book(const std::filesystem::path& file, const std::atomic<bool>* stop) {
    PolyglotBookRead read;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.problem = "it cannot be read";
        return read;
    }
    std::vector<PolyglotEntry> entries;
    std::vector<char> buffer(kEntrySize * 4096);
    std::uint64_t total = 0;
    while (in) {
        if (stop && stop->load()) return read;
        in.read(buffer.data(), std::streamsize(buffer.size()));
        const auto got = std::size_t(in.gcount());
        // Entries never straddle a chunk: the chunk is a whole number of entries.
        for (std::size_t at = 0; at + kEntrySize <= got; at += kEntrySize) {
            const char* raw = buffer.data() + at;
            const PolyglotEntry entry{big_endian(raw, 8), static_cast<std::uint16_t>(big_endian(raw + 8, 2)),
                                      static_cast<std::uint16_t>(big_endian(raw + 10, 2))};
            if (!entries.empty() && entry.key < entries.back().key) {
                read.problem = "its entries are not sorted by position key";
                return read;
            }
            entries.push_back(entry);
        }
        total += got;
    }
    if (in.bad()) {
        read.problem = "it cannot be read";
    } else if (total == 0) {
        read.problem = "the file is empty";
    } else if (total % kEntrySize != 0) {
        read.problem = "its size is not a whole number of 16-byte entries";
    } else {
        read.book = PolyglotBook(std::move(entries));
    }
    return read;
}

}  // namespace corvane
