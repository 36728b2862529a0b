#pragma once
// Locale-independent number texts: fixed-precision and shortest round-trip
// formatting, and whole-token parsing. Nothing here depends on the C locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// `value` with exactly `decimals` digits after the point, rounded on the exact
// binary value with ties to even, as printf("%.*f") does: 0.125 -> "0.12",
// 2.5 with 0 decimals -> "2". A negative value that rounds to zero keeps its
// sign ("-0.00") like printf; pass SignedZero::Drop to print "0.00" instead.
// Non-finite values give "inf", "-inf" or "nan".
enum class SignedZero : std::uint8_t { Keep, Drop };
[[nodiscard]] std::string format_fixed(double value, int decimals, SignedZero zero = SignedZero::Keep);

// The shortest text that reads back to the same value ("0.1", "1010", "1e+20").
[[nodiscard]] std::string format_shortest(float value);
[[nodiscard]] std::string format_shortest(double value);

// As format_shortest, but a whole number always carries a fraction or an
// exponent ("1010.0", "680.0", "1e+20"), so the text reads as a float.
[[nodiscard]] std::string format_shortest_with_fraction(float value);
[[nodiscard]] std::string format_shortest_with_fraction(double value);

// Which extras a number token may carry besides plain decimal notation.
struct NumberSyntax {
    bool allow_plus = false;     // a leading '+' ("+7")
    bool allow_inf_nan = false;  // "inf", "infinity", "nan" in any letter case, after an optional sign
};

// The whole of `text` read as a decimal number of the given type; nothing when
// any character is left over, the text is empty or blank-padded, or the value
// does not fit. Floats take decimal or exponent notation ("1.5", ".5", "1e3");
// a float literal beyond the type's range rounds to infinity or zero as IEEE
// conversion does.
[[nodiscard]] std::optional<std::int32_t> parse_i32(std::string_view text, NumberSyntax syntax = {});
[[nodiscard]] std::optional<std::int64_t> parse_i64(std::string_view text, NumberSyntax syntax = {});
[[nodiscard]] std::optional<std::uint32_t> parse_u32(std::string_view text, NumberSyntax syntax = {});
[[nodiscard]] std::optional<std::uint64_t> parse_u64(std::string_view text, NumberSyntax syntax = {});
[[nodiscard]] std::optional<float> parse_f32(std::string_view text, NumberSyntax syntax = {});
[[nodiscard]] std::optional<double> parse_f64(std::string_view text, NumberSyntax syntax = {});

}  // namespace corvane
