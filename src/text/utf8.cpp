/*
 * Encodes and decodes UTF-8 by hand, with sequence_length as the one validity check, following the
 * Unicode well-formed byte ranges. utf8_sequence_at decodes on top of that check. map_code_points,
 * is_valid_utf8 and valid_utf8 walk a text with it and differ only in what they do with a bad
 * byte: copy it, fail, or replace it with U+FFFD.
 */
#include "text/utf8.h"

namespace corvane {

namespace {

// Length of the well-formed sequence at `i`, or 0 when it is not one.
std::size_t sequence_length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length;
    // low and high bound only the second byte. E0 and F0 raise low to exclude overlong forms, ED
    // lowers high to exclude the surrogates D800 to DFFF, and F4 lowers it to stay at or below
    // 10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the text counts as invalid.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

void append_utf8(std::string& out, char32_t code) {
    // Surrogates and values beyond U+10FFFF have no UTF-8 form, so they are written as U+FFFD.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t at) {
    const std::size_t length = sequence_length(text, at);
    if (length == 0) return {};
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte keeps 7, 5, 4 or 3 bits of the code point.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    // For "\xC3\xA9": length 2, lead & 0x1F gives 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return {code, length};
}

std::string map_code_points(std::string_view text, char32_t (*change)(char32_t)) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Sequence sequence = utf8_sequence_at(text, at);
        // Invalid bytes are copied unchanged, one at a time, so text that is not UTF-8 passes
        // through rather than being lost.
        if (sequence.length == 0) {
            out += text[at++];
            continue;
        }
        // The result of change goes through append_utf8, so a surrogate it returns becomes U+FFFD.
        append_utf8(out, change(sequence.code));
        at += sequence.length;
    }
    return out;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto length = sequence_length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto length = sequence_length(text, i);
        if (length == 0) {
            // Each invalid byte becomes its own U+FFFD, so "\xE2\x82" at the end of a text gives
            // two replacement characters.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace corvane
