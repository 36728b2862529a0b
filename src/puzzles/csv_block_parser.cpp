#include "puzzles/csv_block_parser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane::csv_block {
namespace {

// First byte in [p, end) that is a comma, quote, CR or LF; `end` when none.
// Loads may read up to 15 bytes past `end` (the block's padding).
inline const char* find_special(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (p < end) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, quote)),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) {
            const char* hit = p + __builtin_ctz(mask);
            return hit < end ? hit : end;
        }
        p += 16;
    }
    return end;
#else
    for (; p < end; ++p) {
        const char c = *p;
        if (c == ',' || c == '"' || c == '\n' || c == '\r') return p;
    }
    return end;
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
            out.scratch.push_back(c);
            ++i;
        }
        out.bounds.push_back(out.scratch.size());
        if (record_done) break;
    }
    out.count = out.bounds.size() - 1;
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
    const char* p = begin;
    for (;;) {
        const char* hit = find_special(p, end);
        if (hit == end) {
            if (!block.at_eof) return Parse::NeedMore;
            // The last record of a file without a final line end.
            if (count < capacity) out.fields[count] = std::string_view(field, static_cast<std::size_t>(end - field));
            out.count = count + 1;
            out.length = static_cast<std::size_t>(end - begin);
            out.next = block.size;
            return Parse::Record;
        }
        const char c = *hit;
        if (c == '"') return parse_quoted_record(block, start, out);
        if (count < capacity) out.fields[count] = std::string_view(field, static_cast<std::size_t>(hit - field));
        ++count;
        if (c == ',') {
            field = p = hit + 1;
            continue;
        }
        out.count = count;
        out.length = static_cast<std::size_t>(hit - begin);
        out.next = static_cast<std::size_t>(hit - block.data) + 1;
        return Parse::Record;
    }
}

std::size_t skip_line_ends(const Block& block, std::size_t pos) {
    while (pos < block.size && is_line_end(block.data[pos])) ++pos;
    return pos;
}

std::size_t find_line_end(const Block& block, std::size_t pos) {
    while (pos < block.size && !is_line_end(block.data[pos])) ++pos;
    return pos;
}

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
