/*
 * Formats numbers through fmt and parses them with std::from_chars, so neither side consults the C
 * locale. All parsers first pass the text to strip_plus, which removes an allowed '+'. Integers
 * then go straight to from_chars. Floats first match the inf and nan words and require a digit or
 * '.' to start, then go to from_chars. A token counts only when from_chars consumes every byte,
 * and a float literal out of range is read again as long double to decide how to round it.
 */
#include "text/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

namespace corvane {
namespace {

// lower_word is compared as given, so it must already be lower case: "InF" matches "inf". The size
// test comes first because std::equal reads as many bytes of lower_word as text has.
bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
    return text.size() == lower_word.size() &&
           std::equal(text.begin(), text.end(), lower_word.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

template <typename T>
std::string with_fraction(T value) {
    std::string text = fmt::format("{}", value);
    // fmt writes whole numbers without a point; "inf" and "nan" carry letters.
    if (text.find_first_of(".eEna") == std::string::npos) text += ".0";
    return text;
}

// Strips an allowed leading '+'; nothing when the sign is not allowed or is
// followed by another sign.
std::optional<std::string_view> strip_plus(std::string_view text, const NumberSyntax& syntax) {
    // Text with no '+' passes through unchanged, even when empty, and the callers reject the empty
    // case themselves.
    if (text.empty() || text.front() != '+') return text;
    if (!syntax.allow_plus) return std::nullopt;
    text.remove_prefix(1);
    // Refusing "+-5" matters because from_chars never sees the '+' and would otherwise accept the
    // "-5" left behind.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    return text;
}

template <typename T>
std::optional<T> parse_integer(std::string_view text, const NumberSyntax& syntax) {
    const std::optional<std::string_view> body = strip_plus(text, syntax);
    if (!body || body->empty()) return std::nullopt;
    T value{};
    const char* end = body->data() + body->size();
    // from_chars reports a value that does not fit, such as "4294967296" for u32, as an error. It
    // takes no '+' and, for unsigned types, no '-'. The ptr check rejects leftovers such as "12 ".
    const auto [ptr, error] = std::from_chars(body->data(), end, value);
    if (error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> parse_floating(std::string_view text, const NumberSyntax& syntax) {
    const std::optional<std::string_view> signed_body = strip_plus(text, syntax);
    if (!signed_body || signed_body->empty()) return std::nullopt;
    std::string_view body = *signed_body;
    // The sign is taken off only to test the words and the first character; from_chars later reads
    // the signed text itself.
    const bool negative = body.front() == '-';
    if (negative) body.remove_prefix(1);
    if (body.empty()) return std::nullopt;

    // The words are matched here so that allow_inf_nan decides, because from_chars would accept
    // them on its own.
    if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
        if (!syntax.allow_inf_nan) return std::nullopt;
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (equals_ignoring_case(body, "nan")) {
        if (!syntax.allow_inf_nan) return std::nullopt;
        return negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    }
    // Only plain decimal notation from here: from_chars would also take words
    // such as "nan(1)" or a second sign.
    if (!std::isdigit(static_cast<unsigned char>(body.front())) && body.front() != '.') return std::nullopt;

    // The range starts at the '-' so that from_chars applies the sign itself.
    const char* begin = signed_body->data();
    const char* end = signed_body->data() + signed_body->size();
    T value{};
    const auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ptr != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // The literal is valid but beyond the type's range: round like an IEEE
        // conversion would, to infinity or to zero, using a wider type to tell.
        long double wide{};
        const auto [wide_ptr, wide_error] = std::from_chars(begin, end, wide, std::chars_format::general);
        // With a wider long double, "1e-50" for float reads fine and the cast rounds it to 0,
        // while "1e400" for double casts to infinity.
        if (wide_ptr != end) return std::nullopt;
        // When long double cannot hold the literal either, for example where it is no wider than
        // double, the text is refused rather than rounded.
        if (wide_error == std::errc::result_out_of_range) return std::nullopt;
        return static_cast<T>(wide);
    }
    if (error != std::errc{}) return std::nullopt;
    return value;
}

}  // namespace

std::string format_fixed(double value, int decimals, SignedZero zero) {
    // A negative count of decimals is clamped to 0, so -3 prints like 0.
    std::string text = fmt::format("{:.{}f}", value, std::max(decimals, 0));
    // The sign goes only when every other byte is '0' or '.': "-0.00" becomes "0.00", while
    // "-0.01", "-inf" and "-nan" keep it.
    if (zero == SignedZero::Drop && text.size() > 1 && text.front() == '-' &&
        text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string format_shortest(float value) { return fmt::format("{}", value); }
std::string format_shortest(double value) { return fmt::format("{}", value); }
std::string format_shortest_with_fraction(float value) { return with_fraction(value); }
std::string format_shortest_with_fraction(double value) { return with_fraction(value); }

std::optional<std::int32_t> parse_i32(std::string_view text, NumberSyntax syntax) {
    return parse_integer<std::int32_t>(text, syntax);
}
std::optional<std::int64_t> parse_i64(std::string_view text, NumberSyntax syntax) {
    return parse_integer<std::int64_t>(text, syntax);
}
std::optional<std::uint32_t> parse_u32(std::string_view text, NumberSyntax syntax) {
    return parse_integer<std::uint32_t>(text, syntax);
}
std::optional<std::uint64_t> parse_u64(std::string_view text, NumberSyntax syntax) {
    return parse_integer<std::uint64_t>(text, syntax);
}
std::optional<float> parse_f32(std::string_view text, NumberSyntax syntax) {
    return parse_floating<float>(text, syntax);
}
std::optional<double> parse_f64(std::string_view text, NumberSyntax syntax) {
    return parse_floating<double>(text, syntax);
}

}  // namespace corvane
