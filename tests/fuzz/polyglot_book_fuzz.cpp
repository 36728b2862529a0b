// Polyglot books: any file is judged a book or not; in a book every key's
// entries are all found (however many share it and wherever they sit, the
// file's first and last entry included), highest weight first; a file that
// is not a book never stops a look-up.

#include <algorithm>
#include <functional>
#include <map>

#include "fuzz_support.h"
#include "io/openings/book_file.h"
#include "openings/book_reader.h"

using namespace corvane;

namespace {

std::uint64_t big_endian(const std::uint8_t* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::scratch_file("book.bin", fuzz::as_text(data, size));
    const auto problem = polyglot_book_problem(path);
    fuzz::require(problem || (size > 0 && size % 16 == 0), "a book is whole entries");
    const PolyglotBookRead read = read_polyglot_book(path);
    fuzz::require(read.problem.has_value() == problem.has_value(), "the whole read judges the file as the check does");
    fuzz::require(problem || read.book.size() == size / 16, "a book read whole keeps every entry");

    // Entries by key, in file order.
    std::map<std::uint64_t, std::vector<std::uint16_t>> weights;
    for (std::size_t at = 0; at + 16 <= size; at += 16) {
        weights[big_endian(data + at, 8)].push_back(static_cast<std::uint16_t>(big_endian(data + at + 10, 2)));
        const std::string move = decode_book_move(static_cast<std::uint16_t>(big_endian(data + at + 8, 2)));
        fuzz::require(move.size() == 4 || move.size() == 5, "a book move is a UCI text");
    }

    std::size_t asked = 0;
    for (const auto& [key, kept] : weights) {
        if (++asked > 64) break;
        const auto candidates = read_book_candidates(path, key);
        if (problem) continue;
        std::vector<std::uint16_t> expected = kept;
        std::sort(expected.begin(), expected.end(), std::greater<>());
        std::vector<std::uint16_t> found;
        for (const auto& candidate : candidates) found.push_back(candidate.weight);
        fuzz::require(found == expected, "every entry of a key is found, highest weight first");
        const auto held = read.book.candidates(key);
        fuzz::require(std::equal(held.begin(), held.end(), candidates.begin(), candidates.end(),
                                 [](const BookCandidate& a, const BookCandidate& b) {
                                     return a.uci == b.uci && a.weight == b.weight;
                                 }),
                      "the book in memory gives what the file gives");
    }
    (void)read_book_candidates(path, 0);
    (void)read_book_candidates(path, UINT64_MAX);
    return 0;
}
