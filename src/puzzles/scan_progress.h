#pragma once
// How far a puzzle scan has got, as the search tab shows it.

#include <cstdint>

namespace corvane {

struct ScanProgress {
    std::uint64_t scanned = 0;  // records read so far (kept, rejected or unreadable)
    std::uint64_t total = 0;    // records in the file; estimated from its size until the end is reached
    std::uint64_t matched = 0;  // puzzles kept so far

    friend bool operator==(const ScanProgress&, const ScanProgress&) = default;
};

}  // namespace corvane
