#pragma once
// Pieces shared by the puzzle CSV readers: the column names, the mapping of a
// header row onto them, and the field checks (32-bit integers; UTF-8 text
// through shell/utf8.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "puzzles/puzzle.h"

namespace corvane {

// Why one record of the puzzle file could not be read. The record is skipped;
// the records around it are unaffected.
enum class RecordErrorKind : std::uint8_t {
    MissingColumn,  // the header lacks one of the ten puzzle columns
    FieldCount,     // the record has more or fewer fields than the header
    BadInteger,     // a number column is empty, not decimal, or outside 32 bits
    InvalidUtf8,    // a text column is not valid UTF-8
    UnclosedQuote,  // the file ended inside a quoted field
    TooLong,        // the record is longer than kMaxRecordBytes
};

// Longest record read, from its first byte to its line end. Real rows are a few
// hundred bytes; the bound keeps a damaged file (say, a stray quote that never
// closes) from being held in memory whole.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

struct RecordError {
    RecordErrorKind kind = RecordErrorKind::FieldCount;
    std::uint64_t line = 0;  // 1-based line on which the record starts

    friend bool operator==(const RecordError&, const RecordError&) = default;
};

// Position of each puzzle column in the record; the order is the `Puzzle` field order.
enum class PuzzleColumn : std::uint8_t {
    PuzzleId,
    Fen,
    Moves,
    Rating,
    RatingDeviation,
    Popularity,
    NbPlays,
    Themes,
    GameUrl,
    OpeningTags,
};
inline constexpr std::size_t kPuzzleColumnCount = 10;

// The header names, exact and case-sensitive, in `PuzzleColumn` order.
inline constexpr std::array<std::string_view, kPuzzleColumnCount> kPuzzleColumnNames = {
    "PuzzleId",   "FEN",     "Moves",  "Rating",  "RatingDeviation",
    "Popularity", "NbPlays", "Themes", "GameUrl", "OpeningTags",
};

// Where each puzzle column sits in a record, taken from the header row.
struct ColumnMap {
    std::array<std::size_t, kPuzzleColumnCount> index{};  // valid only when `complete`
    std::size_t field_count = 0;                          // fields in the header row
    bool complete = false;                                // all ten columns were found

    [[nodiscard]] std::size_t at(PuzzleColumn column) const { return index[static_cast<std::size_t>(column)]; }
};

// Maps header fields onto the puzzle columns; extra columns are ignored and
// the first of two equal names wins.
[[nodiscard]] ColumnMap map_puzzle_columns(std::span<const std::string_view> header);

// A decimal integer with an optional sign that fits in 32 bits; nothing else
// (no spaces, no empty text) is accepted.
[[nodiscard]] std::optional<std::int32_t> parse_puzzle_int(std::string_view text);

// Builds a puzzle from the fields of one record (already unquoted), checking
// the numbers and the text encoding; `fields` has the header's field count.
[[nodiscard]] std::optional<RecordErrorKind> puzzle_from_fields(const ColumnMap& columns,
                                                                std::span<const std::string_view> fields, Puzzle& out);

}  // namespace corvane
