#pragma once
// Text in the Windows-1252 code page (the Latin-1 of many older PGN
// collections) read as UTF-8.

#include <string>
#include <string_view>

namespace corvane {

// `text` read as Windows-1252 and written as UTF-8. Every byte reads as one
// character, so nothing is dropped: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of
// the same number, as web browsers read them.
[[nodiscard]] std::string windows_1252_to_utf8(std::string_view text);

// `line` itself when it is valid UTF-8, otherwise its Windows-1252 reading,
// written into `converted`. Most lines are ASCII and are checked eight bytes
// at a time.
[[nodiscard]] std::string_view utf8_line(std::string_view line, std::string& converted);

}  // namespace corvane
