// Puzzle CSV: the record reader reads any text to its end, one record or
// error at a time, never going back in the file; and the parallel scan finds
// what the sequential reference finds, in the same order, with the same end,
// over a file long enough to be cut into several blocks.

#include "fuzz_support.h"
#include "io/puzzles/puzzle_csv_reader.h"
#include "io/puzzles/puzzle_scan.h"
#include "support/any_puzzle_query.h"

using namespace corvane;

namespace {

void require_same(const ScanResult& parallel, const ScanResult& sequential) {
    fuzz::require(parallel.status == sequential.status, "both scans end the same way");
    fuzz::require(parallel.rows_read == sequential.rows_read || parallel.status == ScanStatus::LimitReached,
                  "both scans read the same records");
    fuzz::require(parallel.puzzles == sequential.puzzles, "both scans find the same puzzles in the same order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);

    auto reader = PuzzleCsvReader::from_text(std::string(text));
    std::uint64_t consumed = 0;
    std::size_t records = 0;
    while (const auto record = read_puzzle_record(reader)) {
        fuzz::require(reader.bytes_read() >= consumed, "the reader never goes back");
        consumed = reader.bytes_read();
        ++records;
        fuzz::require(records <= size + 1, "every record costs at least a byte");
    }
    fuzz::require(reader.bytes_read() <= size, "the reader reads no more than the text");

    // Several blocks of the smallest size the scan uses, so records cross
    // block ends in every place the input puts them.
    const std::string file = text.empty() ? std::string() : fuzz::repeated_to(text, 3 * 4096 + 1);
    const auto path = fuzz::scratch_file("puzzles.csv", file);
    const SearchQuery everything = testing::any_puzzle_query();
    SearchQuery first_three = everything;
    first_three.limit = 3;
    for (const SearchQuery& query : {everything, first_three}) {
        ScanControl parallel_control;
        ScanOptions options;
        options.threads = 3;
        options.block_bytes = 4096;
        const ScanResult parallel = scan_puzzle_csv(path, query, parallel_control, options);
        ScanControl sequential_control;
        const ScanResult sequential = scan_puzzle_csv_sequential(path, query, sequential_control);
        require_same(parallel, sequential);
    }

    if (fuzz::wants_linear_check(text)) {
        const std::string single = fuzz::repeated_to(text, fuzz::linear_check_size);
        fuzz::require_linear(
            single, single + single,
            [](const std::string& t) {
                auto whole = PuzzleCsvReader::from_text(t);
                while (read_puzzle_record(whole)) {
                }
            },
            "reading puzzle records grows linearly");
    }
    return 0;
}
