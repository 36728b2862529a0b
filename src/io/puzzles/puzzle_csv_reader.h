#pragma once
// Plain record-by-record reader of the puzzle CSV file: comma-separated,
// double-quote quoting (a doubled quote inside a quoted field is one quote),
// records ended by LF, CR or CR LF, one header row naming the columns, a
// UTF-8 byte-order mark ignored, blank lines skipped, read through an 8 KiB
// buffer. It is the reference the parallel scan is checked against.

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "puzzles/puzzle.h"
#include "puzzles/puzzle_fields.h"

namespace corvane {

using PuzzleRecord = std::variant<Puzzle, RecordError>;

class PuzzleCsvReader {
public:
    // Opens the file; nothing when it cannot be opened.
    [[nodiscard]] static std::optional<PuzzleCsvReader> open(const std::filesystem::path& path);
    // Reads CSV text held in memory.
    [[nodiscard]] static PuzzleCsvReader from_text(std::string text);

    // The header's column mapping; reads the header row when no record was read yet.
    [[nodiscard]] const ColumnMap& columns();

    // Bytes consumed from the file so far (the byte-order mark included).
    [[nodiscard]] std::uint64_t bytes_read() const { return consumed_; }

    friend std::optional<PuzzleRecord> read_puzzle_record(PuzzleCsvReader& reader);

private:
    enum class Raw : std::uint8_t { Record, End, UnclosedQuote };

    explicit PuzzleCsvReader(std::unique_ptr<std::istream> in);
    int peek();
    int next();
    void read_header();
    Raw read_raw_record();
    void keep(std::string& field, int c);

    std::unique_ptr<std::istream> in_;
    std::unique_ptr<std::array<char, 8192>> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    std::uint64_t consumed_ = 0;
    bool started_ = false;
    bool eof_ = false;
    std::uint64_t line_ = 1;
    std::uint64_t record_line_ = 1;
    std::uint64_t record_start_ = 0;  // offset of the record's first byte
    std::uint64_t record_length_ = 0;
    std::size_t stored_ = 0;  // bytes kept in fields_ for this record
    bool header_read_ = false;
    ColumnMap columns_;
    std::vector<std::string> fields_;
    std::size_t field_count_ = 0;
};

// Reads the next record: a puzzle, or the error that makes this record
// unreadable (reading goes on with the next record); nothing at the end.
[[nodiscard]] std::optional<PuzzleRecord> read_puzzle_record(PuzzleCsvReader& reader);

}  // namespace corvane
