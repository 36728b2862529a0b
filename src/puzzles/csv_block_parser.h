#pragma once
// Record splitting over a block of the puzzle file held in memory, for the
// parallel scan. Same rules as PuzzleCsvReader: comma delimiter, a quote at a
// field's start opens a quoted field ("" inside stands for one quote, text
// after the closing quote joins the field), LF, CR or CR LF end a record,
// blank lines hold no record. Records without quotes are split with SIMD
// compares and their fields point into the block; quoted records are decoded
// into a scratch buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::csv_block {

// Readable bytes that must follow the block's last byte, so the 64-byte
// vector loads near its end stay inside the allocation.
inline constexpr std::size_t kPadding = 64;

// A block of the file: data[0, size) followed by kPadding readable bytes.
struct Block {
    const char* data = nullptr;
    std::size_t size = 0;
    bool at_eof = false;  // the block reaches the end of the file
};

enum class Parse : std::uint8_t {
    Record,         // `fields` holds the record
    NeedMore,       // the record runs past the block, which does not end the file
    UnclosedQuote,  // the file ends inside a quoted field
};

struct Record {
    std::vector<std::string_view> fields;  // the first min(count, fields.size()) fields
    std::size_t count = 0;                 // fields the record really has
    std::size_t length = 0;                // bytes from the record's start to its line end
    std::size_t next = 0;                  // offset just past its line end
    std::string scratch;                   // unquoted text of a quoted record
    std::vector<std::size_t> bounds;       // field limits inside `scratch`

    // Fields stored, at most `capacity` of them; room for one more than the
    // header row tells a short record from a long one.
    void set_capacity(std::size_t capacity) { fields.resize(capacity); }
    [[nodiscard]] std::span<const std::string_view> stored() const {
        return {fields.data(), count < fields.size() ? count : fields.size()};
    }
};

// Parses the record that starts at `start` (not a line end).
[[nodiscard]] Parse parse_record(const Block& block, std::size_t start, Record& out);

// The first offset at or after `pos` that is not CR or LF (`block.size` when none).
[[nodiscard]] std::size_t skip_line_ends(const Block& block, std::size_t pos);

// The offset of the first CR or LF at or after `pos` (`block.size` when none).
[[nodiscard]] std::size_t find_line_end(const Block& block, std::size_t pos);

// Quote state while walking over a record without keeping it (records too
// long to hold). Feed bytes until `feed` reports the record's line end.
class RecordSkipper {
public:
    // Consumes bytes of data; returns the count eaten up to and including
    // the line end that closes the record, or data.size() when it goes on.
    [[nodiscard]] std::size_t feed(std::string_view data, bool& ended);
    [[nodiscard]] bool inside_quotes() const { return state_ == State::Quoted; }

private:
    enum class State : std::uint8_t { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    State state_ = State::FieldStart;
};

}  // namespace corvane::csv_block
