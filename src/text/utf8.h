#pragma once
// UTF-8 checks for text that comes from outside.

#include <string>
#include <string_view>

namespace corvane {

// True when `text` is well-formed UTF-8 (no overlongs, no surrogates).
[[nodiscard]] bool is_valid_utf8(std::string_view text);

// `text` with every invalid sequence replaced by U+FFFD.
[[nodiscard]] std::string valid_utf8(std::string_view text);

}  // namespace corvane
