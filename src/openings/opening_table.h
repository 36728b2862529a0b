#pragma once
// The built-in opening-name table, stored scrambled inside the program.

#include <string_view>

namespace corvane {

// The scrambled bytes ("moves|name|variation" lines once unscrambled with the
// settings' scramble key).
[[nodiscard]] std::string_view builtin_opening_table();

}  // namespace corvane
