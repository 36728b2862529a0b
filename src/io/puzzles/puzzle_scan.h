#pragma once
// The puzzle search over the CSV file: a plain function a worker thread runs.
//
// scan_puzzle_csv reads the file in large blocks on several threads, keeps
// the matching puzzles in file order, stops once `limit` are found, and holds
// a few blocks per thread in memory whatever the file size. Its result is the
// same, in the same order, as scan_puzzle_csv_sequential, the plain
// record-by-record reference.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "puzzles/puzzle.h"
#include "puzzles/scan_progress.h"
#include "puzzles/search_query.h"

namespace corvane {

// Shared between the scan and whoever shows its progress or stops it: the
// scan stores into the counters several times a second and reads `cancel`.
struct ScanControl {
    std::atomic<std::uint64_t> scanned{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<std::uint64_t> matched{0};
    std::atomic<bool> cancel{false};

    [[nodiscard]] ScanProgress snapshot() const {
        return {scanned.load(std::memory_order_relaxed), total.load(std::memory_order_relaxed),
                matched.load(std::memory_order_relaxed)};
    }
};

enum class ScanStatus : std::uint8_t {
    Finished,       // the whole file was read
    LimitReached,   // `limit` puzzles were found (at once for a limit of 0)
    Cancelled,      // `cancel` was set; the puzzles found so far are returned
    CannotOpen,     // the file is missing or cannot be opened
    NotPuzzleFile,  // the header row lacks a puzzle column, so no record can be read
    ReadFailed,     // reading failed part-way; the puzzles found before are returned
};

// What a scan found, and how it ended. A scan that could not read the file
// says so here (CannotOpen, NotPuzzleFile, ReadFailed) with the file's path
// and, after a failed read, the records read before it, whose matches are
// kept in `puzzles`.
struct ScanResult {
    std::vector<Puzzle> puzzles;  // in file order, at most `limit`
    ScanStatus status = ScanStatus::Finished;
    std::uint64_t rows_read = 0;  // records read before the scan ended
    std::filesystem::path path;   // the file searched
};

// Whether the scan ended because the file could not be read.
[[nodiscard]] constexpr bool is_failure(ScanStatus status) {
    return status == ScanStatus::CannotOpen || status == ScanStatus::NotPuzzleFile || status == ScanStatus::ReadFailed;
}

struct ScanOptions {
    unsigned threads = 0;                            // 0: one per core
    std::size_t block_bytes = std::size_t{4} << 20;  // bytes of the file per unit of work
    // Called from the scanning thread with the counters, at most every
    // `progress_interval` and once at the end.
    std::function<void(const ScanProgress&)> on_progress;
    std::chrono::milliseconds progress_interval{100};
    // Reads that reach this file offset fail as a disk error would; lets
    // tests see a scan fail part-way.
    std::uint64_t fail_reads_from = UINT64_MAX;
};

// Searches the puzzle file for `query`. Never throws.
[[nodiscard]] ScanResult scan_puzzle_csv(const std::filesystem::path& path, const SearchQuery& query,
                                         ScanControl& control, const ScanOptions& options = {});

// The same search, one record after another through PuzzleCsvReader.
[[nodiscard]] ScanResult scan_puzzle_csv_sequential(const std::filesystem::path& path, const SearchQuery& query,
                                                    ScanControl& control);

}  // namespace corvane
