/*
 * Reads Polyglot opening books as flat arrays of 16-byte big-endian entries. read_book_candidates
 * does a binary search of the file on disk for one key, with one seek and read per entry it
 * probes, then widens to the whole run of entries with that key. polyglot_book_problem and
 * read_polyglot_book stream the file in chunks of 4096 entries, checking that keys never decrease
 * and that the size is a whole, non-zero number of entries; read_polyglot_book also keeps every
 * entry in memory to build a PolyglotBook.
 */
#include "io/openings/book_file.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "openings/book_reader.h"

namespace corvane {
namespace {

constexpr std::uint64_t entry_size = 16;

// Most significant byte first: the bytes 0x01 0x02 with count 2 give 0x0102, which is 258.
std::uint64_t read_big_endian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The key is taken from bytes 0 to 7, the move from bytes 8 and 9, and the weight from bytes 10
// and 11; bytes 12 to 15 are not read.
struct Entry {
    std::uint64_t key = 0;
    std::uint16_t move = 0;
    std::uint16_t weight = 0;
};

// Entry `index` of the book, or nothing when the seek or the read fails.
std::optional<Entry> read_entry(std::ifstream& in, std::uint64_t index) {
    // A failed earlier read leaves failbit set, which would make this seek fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(index * entry_size));
    std::array<char, entry_size> raw{};
    if (!in || !in.read(raw.data(), raw.size())) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
    return Entry{read_big_endian(bytes, 8), static_cast<std::uint16_t>(read_big_endian(bytes + 8, 2)),
                 static_cast<std::uint16_t>(read_big_endian(bytes + 10, 2))};
}

}  // namespace

std::vector<BookCandidate> read_book_candidates(const std::filesystem::path& book, std::uint64_t key) {
    std::vector<BookCandidate> candidates;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(book, error);
    if (error || size < entry_size) return candidates;
    std::ifstream in(book, std::ios::binary);
    if (!in) return candidates;

    // A 50-byte file gives count 3, and its last 2 bytes are never read.
    const std::uint64_t count = size / entry_size;  // a trailing partial entry is ignored
    std::uint64_t low = 0;
    std::uint64_t high = count;  // half-open: no unsigned wrap below zero
    std::optional<std::uint64_t> found;
    while (low < high) {
        // Written as low + half the gap, so low + high cannot overflow.
        const std::uint64_t mid = low + (high - low) / 2;
        const auto entry = read_entry(in, mid);
        // A read failure during the search gives no candidates at all, not a partial list.
        if (!entry) return candidates;
        // The search can stop on any entry of a run of equal keys, not only on the first.
        if (entry->key == key) {
            found = mid;
            break;
        }
        if (entry->key < key) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    if (!found) return candidates;

    // Steps back one entry at a time to the start of the run: with equal keys at 4 to 7 and a hit
    // at 6, first ends at 4.
    std::uint64_t first = *found;
    while (first > 0) {
        const auto previous = read_entry(in, first - 1);
        if (!previous || previous->key != key) break;
        --first;
    }
    for (std::uint64_t index = first; index < count; ++index) {
        const auto entry = read_entry(in, index);
        if (!entry || entry->key != key) break;
        candidates.push_back(BookCandidate{decode_book_move(entry->move), entry->weight});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const BookCandidate& a, const BookCandidate& b) { return a.weight > b.weight; });
    return candidates;
}

std::optional<BookProblem> polyglot_book_problem(const std::filesystem::path& book, const std::atomic<bool>* stop) {
    std::ifstream in(book, std::ios::binary);
    if (!in) return BookProblem::Unreadable;
    std::vector<char> buffer(std::size_t(entry_size) * 4096);
    std::uint64_t total = 0;
    std::uint64_t previous_key = 0;
    // The loop ends only after the read that meets the end of the file, and that last short chunk
    // is still checked.
    while (in) {
        if (stop && stop->load()) return std::nullopt;
        in.read(buffer.data(), std::streamsize(buffer.size()));
        const auto got = std::size_t(in.gcount());
        // Entries never straddle a chunk: the chunk is a whole number of entries.
        for (std::size_t at = 0; at + entry_size <= got; at += entry_size) {
            std::uint64_t key = 0;
            for (std::size_t i = 0; i < 8; ++i) key = (key << 8) | static_cast<unsigned char>(buffer[at + i]);
            // Only the first entry of the file has no key before it to compare with; equal keys
            // next to each other are allowed.
            if ((total > 0 || at > 0) && key < previous_key) return BookProblem::Unsorted;
            previous_key = key;
        }
        total += got;
    }
    // A short read at the end sets only failbit, which is normal here; only badbit means an input
    // error.
    if (in.bad()) return BookProblem::Unreadable;
    if (total == 0) return BookProblem::Empty;
    // A 40-byte file has two entries checked and 8 bytes left over, which gives PartialEntry.
    if (total % entry_size != 0) return BookProblem::PartialEntry;
    return std::nullopt;
}

PolyglotBookRead read_polyglot_book(const std::filesystem::path& file, const std::atomic<bool>* stop) {
    PolyglotBookRead read;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.problem = BookProblem::Unreadable;
        return read;
    }
    std::vector<PolyglotEntry> entries;
    std::vector<char> buffer(std::size_t(entry_size) * 4096);
    std::uint64_t total = 0;
    while (in) {
        if (stop && stop->load()) return read;
        in.read(buffer.data(), std::streamsize(buffer.size()));
        const auto got = std::size_t(in.gcount());
        // Entries never straddle a chunk: the chunk is a whole number of entries.
        for (std::size_t at = 0; at + entry_size <= got; at += entry_size) {
            const auto* raw = reinterpret_cast<const unsigned char*>(buffer.data() + at);
            const PolyglotEntry entry{read_big_endian(raw, 8),
                                      static_cast<std::uint16_t>(read_big_endian(raw + 8, 2)),
                                      static_cast<std::uint16_t>(read_big_endian(raw + 10, 2))};
            // Same order rule as polyglot_book_problem; at the first key out of order, the entries
            // gathered so far are dropped.
            if (!entries.empty() && entry.key < entries.back().key) {
                read.problem = BookProblem::Unsorted;
                return read;
            }
            entries.push_back(entry);
        }
        total += got;
    }
    if (in.bad()) {
        read.problem = BookProblem::Unreadable;
    } else if (total == 0) {
        read.problem = BookProblem::Empty;
    } else if (total % entry_size != 0) {
        read.problem = BookProblem::PartialEntry;
    } else {
        // The book is built only when every check has passed; on any problem it stays default.
        read.book = PolyglotBook(std::move(entries));
    }
    return read;
}

}  // namespace corvane
