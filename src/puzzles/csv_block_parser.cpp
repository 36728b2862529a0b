/*
 * Splits CSV records out of a buffered block. parse_record scans 64 bytes at a time for commas,
 * quotes and line ends and returns fields as views into the block. A record containing a quote
 * goes to a byte-by-byte parser that decodes fields into the record's scratch buffer. Both parsers
 * report NeedMore when the block ends mid-record, unless the block is at_eof. RecordSkipper is a
 * separate state machine that consumes bytes through the line end closing a record, keeping its
 * quote state across calls.
 */
#include "puzzles/csv_block_parser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::csv_block {
namespace {

// Bit i set when p[i] is a comma, quote, CR or LF, for the 64 bytes at p.
// May read up to 63 bytes past the block's data (its padding).
inline std::uint64_t special_mask(const char* p) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, quote)),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        // movemask yields one bit per byte of a 16-byte part; shifting by 16 * part puts byte i of
        // the window at bit i of the mask.
        mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * part);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) {
        const char c = p[i];
        if (c == ',' || c == '"' || c == '\n' || c == '\r') mask |= std::uint64_t{1} << i;
    }
    return mask;
#endif
}

inline bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// Quoted records: walk byte by byte, decoding into the scratch buffer.
Parse parse_quoted_record(const Block& block, std::size_t start, Record& out) {
    const char* data = block.data;
    const std::size_t size = block.size;
    out.scratch.clear();
    out.bounds.clear();
    out.bounds.push_back(0);
    std::size_t i = start;
    for (;;) {
        if (i < size && data[i] == '"') {
            ++i;
            for (;;) {
                // Running out of data inside quotes is an error only at end of file; otherwise the
                // record is left unfinished with NeedMore.
                if (i >= size) return block.at_eof ? Parse::UnclosedQuote : Parse::NeedMore;
                const char c = data[i++];
                if (c == '"') {
                    if (i >= size && !block.at_eof) return Parse::NeedMore;  // may be a doubled quote
                    if (i < size && data[i] == '"') {
                        ++i;
                        out.scratch.push_back('"');
                        continue;
                    }
                    break;
                }
                out.scratch.push_back(c);
            }
        }
        bool record_done = false;
        for (;;) {
            if (i >= size) {
                if (!block.at_eof) return Parse::NeedMore;
                out.length = i - start;
                out.next = i;
                record_done = true;
                break;
            }
            const char c = data[i];
            if (c == ',') {
                ++i;
                break;
            }
            if (is_line_end(c)) {
                out.length = i - start;
                out.next = i + 1;
                record_done = true;
                break;
            }
            // Bytes after a closing quote and before the next comma stay in the field: "ab"cd
            // decodes to abcd.
            out.scratch.push_back(c);
            ++i;
        }
        // bounds holds offsets into scratch, and field f is scratch[bounds[f], bounds[f+1]). The
        // views are built only after the loop, because push_back may reallocate scratch and
        // invalidate views made earlier.
        out.bounds.push_back(out.scratch.size());
        if (record_done) break;
    }
    out.count = out.bounds.size() - 1;
    // Fields beyond fields.size() are counted but not stored, so count still reports every field.
    const std::size_t stored = out.count < out.fields.size() ? out.count : out.fields.size();
    for (std::size_t f = 0; f < stored; ++f) {
        out.fields[f] = std::string_view(out.scratch).substr(out.bounds[f], out.bounds[f + 1] - out.bounds[f]);
    }
    return Parse::Record;
}

}  // namespace

Parse parse_record(const Block& block, std::size_t start, Record& out) {
    const char* const begin = block.data + start;
    const char* const end = block.data + block.size;
    const std::size_t capacity = out.fields.size();
    std::size_t count = 0;
    const char* field = begin;
    for (const char* window = begin; window < end; window += 64) {
        std::uint64_t mask = special_mask(window);
        const auto left = static_cast<std::size_t>(end - window);
        // Bits for bytes past the data, which come from the padding, are cleared; e.g. with 10
        // bytes left, only mask bits 0 to 9 remain.
        if (left < 64) mask &= (std::uint64_t{1} << left) - 1;
        while (mask != 0) {
            const char* hit = window + __builtin_ctzll(mask);
            mask &= mask - 1;
            const char c = *hit;
            // A quote anywhere in the record, even after fields already split, restarts the whole
            // record from `start` in the slow parser, which rebuilds every field in scratch.
            if (c == '"') return parse_quoted_record(block, start, out);
            if (count < capacity) out.fields[count] = std::string_view(field, static_cast<std::size_t>(hit - field));
            ++count;
            if (c == ',') {
                field = hit + 1;
                continue;
            }
            out.count = count;
            // next is one past the line end, so for a CR LF pair it lands on the LF;
            // skip_line_ends moves past such bytes.
            out.length = static_cast<std::size_t>(hit - begin);
            out.next = static_cast<std::size_t>(hit - block.data) + 1;
            return Parse::Record;
        }
    }
    // Without at_eof, a record lacking its line end may continue in the next block.
    if (!block.at_eof) return Parse::NeedMore;
    // The last record of a file without a final line end.
    if (count < capacity) out.fields[count] = std::string_view(field, static_cast<std::size_t>(end - field));
    out.count = count + 1;
    out.length = static_cast<std::size_t>(end - begin);
    out.next = block.size;
    return Parse::Record;
}

std::size_t skip_line_ends(const Block& block, std::size_t pos) {
    while (pos < block.size && is_line_end(block.data[pos])) ++pos;
    return pos;
}

std::size_t find_line_end(const Block& block, std::size_t pos) {
    while (pos < block.size && !is_line_end(block.data[pos])) ++pos;
    return pos;
}

// Returns how many bytes of data were consumed. That is either up to and including the first line
// end outside quotes, with ended set, or all of data with ended false. A doubled quote inside
// quotes returns to Quoted; any other byte after a closing quote is handled as an unquoted byte.
std::size_t RecordSkipper::feed(std::string_view data, bool& ended) {
    ended = false;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        switch (state_) {
        case State::Quoted:
            if (c == '"') state_ = State::QuoteInQuoted;
            break;
        case State::QuoteInQuoted:
            if (c == '"') {
                state_ = State::Quoted;
                break;
            }
            [[fallthrough]];
        case State::FieldStart:
            if (state_ == State::FieldStart && c == '"') {
                state_ = State::Quoted;
                break;
            }
            [[fallthrough]];
        case State::Unquoted:
            if (c == ',') {
                state_ = State::FieldStart;
            } else if (is_line_end(c)) {
                ended = true;
                state_ = State::FieldStart;
                return i + 1;
            } else {
                state_ = State::Unquoted;
            }
            break;
        }
    }
    return data.size();
}

}  // namespace corvane::csv_block
