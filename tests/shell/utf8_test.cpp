// The one UTF-8 encoder and decoder of single code points, which the
// translation files' escapes, Windows-1252 lines and the case-blind searches
// share.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/utf8.h"
#include "text/windows_1252.h"

namespace corvane {
namespace {

// Cases sit on the first and last code point of each encoded length and on both sides of the
// surrogate range. Each is appended after a "<" already in the string and decoded at offset 1, so
// the encoder must append rather than overwrite. The decoded length must equal the byte count, for
// example 3 for U+20AC.
TEST(Utf8CodePoint, EncodesEveryLengthAndDecodesItBack) {
    const struct {
        const char* rule;
        char32_t code;
        std::string bytes;
    } cases[] = {
        {"ASCII", U'K', "K"},
        {"NUL is one byte", 0, std::string(1, '\0')},
        {"last of one byte", 0x7F, "\x7F"},
        {"first of two bytes", 0x80, "\xC2\x80"},
        {"e acute", 0xE9, "\xC3\xA9"},
        {"last of two bytes", 0x7FF, "\xDF\xBF"},
        {"first of three bytes", 0x800, "\xE0\xA0\x80"},
        {"euro sign", 0x20AC, "\xE2\x82\xAC"},
        {"last before the surrogates", 0xD7FF, "\xED\x9F\xBF"},
        {"first after the surrogates", 0xE000, "\xEE\x80\x80"},
        {"last of three bytes", 0xFFFF, "\xEF\xBF\xBF"},
        {"first of four bytes", 0x10000, "\xF0\x90\x80\x80"},
        {"white chess king", 0x2654, "\xE2\x99\x94"},
        {"last code point", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string out = "<";
        append_utf8(out, c.code);
        EXPECT_EQ(out, "<" + c.bytes) << c.rule;
        const Utf8Sequence read = utf8_sequence_at(out, 1);
        EXPECT_EQ(read.code, c.code) << c.rule;
        EXPECT_EQ(read.length, c.bytes.size()) << c.rule;
    }
}

// Surrogates U+D800 to U+DFFF and values above U+10FFFF have no UTF-8 form, and each is written as
// U+FFFD, bytes EF BF BD.
TEST(Utf8CodePoint, CodePointsWithoutAFormAreWrittenAsTheReplacementCharacter) {
    for (const char32_t code :
         {char32_t(0xD800), char32_t(0xDBFF), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)}) {
        std::string out;
        append_utf8(out, code);
        EXPECT_EQ(out, "\xEF\xBF\xBD") << std::hex << std::uint32_t(code);
    }
}

// A length of 0 marks "no sequence here". The cases cover cut sequences, overlong forms, a
// surrogate, a value past U+10FFFF and bytes that never begin a sequence.
TEST(Utf8CodePoint, BytesThatAreNoWellFormedSequenceReadAsNone) {
    const struct {
        const char* rule;
        std::string bytes;
    } cases[] = {
        {"a lone continuation byte", "\x80"},
        {"a cut two-byte sequence", "\xC3"},
        {"a cut four-byte sequence", "\xF0\x9F\x98"},
        {"an overlong two-byte slash", "\xC0\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF"},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF"},
        {"a surrogate", "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"a lead byte that never starts one", "\xFF"},
        {"a continuation replaced by ASCII", "\xC3("},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_sequence_at(c.bytes, 0).length, 0u) << c.rule;
    // Only the sequence at the place asked about counts.
    EXPECT_EQ(utf8_sequence_at("\x80\xC3\xA9", 1).code, char32_t(0xE9));
}

// Each well-formed code point is raised by one: a to b, U+C4 (C3 84) to U+C5, U+20AC to U+20AD,
// and U+1F600 to U+1F601. The lone FF and the C3 followed by F0 are not sequences, so they come
// out unchanged.
TEST(Utf8CodePoint, MappingChangesEveryCodePointAndKeepsOtherBytes) {
    const auto next = [](char32_t code) -> char32_t { return code + 1; };
    EXPECT_EQ(map_code_points("a\xC3\x84\xFF\xE2\x82\xAC\xC3\xF0\x9F\x98\x80", next),
              "b\xC3\x85\xFF\xE2\x82\xAD\xC3\xF0\x9F\x98\x81");
}

// Each byte maps to its Windows-1252 character, not its Latin-1 value. For example, 0x80 becomes €
// and 0x93 and 0x94 become curly quotes.
TEST(Windows1252, EveryByteBecomesItsCharacter) {
    EXPECT_EQ(windows_1252_to_utf8("Caf\xE9 \x80 \x93quoted\x94 \xFF"), "Café € “quoted” ÿ");
    // The five bytes the code page leaves unassigned keep their C1 code points.
    EXPECT_EQ(windows_1252_to_utf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

}  // namespace
}  // namespace corvane
