/*
 * Turns Windows-1252 bytes into UTF-8, and for each line decides whether that is needed. Bytes
 * 0x80..0x9F go through kHighControls, higher bytes keep their value as a code point, and
 * append_utf8 writes each one.
 */
#include "text/windows_1252.h"

#include <cstdint>
#include <cstring>

#include "text/utf8.h"

namespace corvane {

namespace {

// The characters of 0x80..0x9F, where the code page differs from Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool is_ascii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads eight bytes with no alignment requirement; the mask keeps the top bit of
        // each byte, so any nonzero result means a byte of 0x80 or more.
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ULL) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

}  // namespace

std::string windows_1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        append_utf8(out, byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte));
    }
    return out;
}

std::string_view utf8_line(std::string_view line, std::string& converted) {
    if (is_ascii(line) || is_valid_utf8(line)) return line;
    // The returned view points into `converted`, which must outlive it.
    converted = windows_1252_to_utf8(line);
    return converted;
}

}  // namespace corvane
