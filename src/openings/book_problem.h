#pragma once
// Why a file chosen as an opening book is not a Polyglot book.

#include <cstdint>
#include <string_view>

namespace corvane {

enum class BookProblem : std::uint8_t {
    Unreadable,    // it cannot be opened or read
    Empty,         // no bytes at all
    PartialEntry,  // a size that is not a whole number of 16-byte entries
    Unsorted,      // entries out of key order, which the look-up needs
};

// The translation key of the status that refuses the file for this reason;
// its variable `file` is the file's name.
[[nodiscard]] constexpr std::string_view book_problem_key(BookProblem problem) {
    switch (problem) {
    case BookProblem::Unreadable: return "book_unreadable";
    case BookProblem::Empty: return "book_empty";
    case BookProblem::PartialEntry: return "book_partial_entry";
    case BookProblem::Unsorted: return "book_unsorted";
    }
    return "book_unreadable";
}

}  // namespace corvane
