#pragma once
// UTF-8 checks for text that comes from outside, and the one encoder and
// decoder of single code points.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// True when `text` is well-formed UTF-8 (no overlongs, no surrogates).
[[nodiscard]] bool is_valid_utf8(std::string_view text);

// `text` with every invalid sequence replaced by U+FFFD.
[[nodiscard]] std::string valid_utf8(std::string_view text);

// Appends the UTF-8 form of `code`. Surrogates and values past U+10FFFF have
// none: they are written as U+FFFD.
void append_utf8(std::string& out, char32_t code);

// The well-formed sequence at `at`: its code point and its length in bytes,
// or length 0 when the bytes there are none.
struct Utf8Sequence {
    char32_t code = 0;
    std::size_t length = 0;
};
[[nodiscard]] Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t at);

// `text` with the code point of each well-formed sequence replaced by
// `change(code)`; bytes that are no such sequence stay as they are.
[[nodiscard]] std::string map_code_points(std::string_view text, char32_t (*change)(char32_t));

}  // namespace corvane
