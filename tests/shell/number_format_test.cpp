/*
 * Tests the locale-independent number text routines: fixed and shortest formatting of doubles and
 * floats, and whole-token parsing of integers and floats. Formatting cases pin how ties, values
 * just below a tie, signed zero and non-finite values come out. Parsing cases pin what the default
 * syntax rejects and what NumberSyntax flags add. The last test switches the C locale to one with
 * a decimal comma through ScopedCLocale and repeats both directions.
 */
#include <gtest/gtest.h>

#include "text/number_format.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace corvane {
namespace {

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit (0.12,
// 0.38). 2.675 and 1.005 are stored a little below the written value, so they round down, not up.
TEST(NumberFormatTest, FixedRoundsTheExactBinaryValueHalfToEven) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.125, 2, "0.12"},                                        // exactly half: ties to even
        {0.375, 2, "0.38"},                                        // exactly half: ties to even (upwards)
        {2.5, 0, "2"},      {3.5, 0, "4"},      {0.15, 1, "0.1"},  // binary value is just below 0.15
        {0.35, 1, "0.3"},                                          // binary value is just below 0.35
        {2.675, 2, "2.67"},                                        // binary value is just below 2.675
        {1.005, 2, "1.00"},                                        // binary value is just below 1.005
        {-1.25, 1, "-1.2"}, {12.0, 2, "12.00"}, {1e21, 1, "1000000000000000000000.0"},
        {0.5, -3, "0"},  // negative precision is treated as zero
    };
    // Streaming c.value names the failing input in the message.
    for (const Case& c : cases) EXPECT_EQ(format_fixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormatTest, FixedNegativeZeroAndNonFinite) {
    // Here -0.001 rounds to zero but keeps its sign by default; SignedZero::Drop clears the sign
    // only when the rounded text is zero, so -0.01 stays negative.
    EXPECT_EQ(format_fixed(-0.001, 2), "-0.00");
    EXPECT_EQ(format_fixed(-0.001, 2, SignedZero::Drop), "0.00");
    EXPECT_EQ(format_fixed(-0.0, 0, SignedZero::Drop), "0");
    EXPECT_EQ(format_fixed(-0.01, 2, SignedZero::Drop), "-0.01");
    EXPECT_EQ(format_fixed(std::numeric_limits<double>::infinity(), 2), "inf");
    EXPECT_EQ(format_fixed(-std::numeric_limits<double>::infinity(), 2), "-inf");
    EXPECT_EQ(format_fixed(std::nan(""), 2), "nan");
}

TEST(NumberFormatTest, ShortestRoundTripsAndFractionIsAlwaysPresent) {
    EXPECT_EQ(format_shortest(0.1f), "0.1");
    EXPECT_EQ(format_shortest(0.1), "0.1");
    EXPECT_EQ(format_shortest(1010.0f), "1010");
    // 16777217 is 2^24 + 1, which a float cannot hold but a double can, so this pins the double
    // overload.
    EXPECT_EQ(format_shortest(16777217.0), "16777217");
    EXPECT_EQ(format_shortest_with_fraction(1010.0f), "1010.0");
    EXPECT_EQ(format_shortest_with_fraction(680.0f), "680.0");
    EXPECT_EQ(format_shortest_with_fraction(-3.0f), "-3.0");
    EXPECT_EQ(format_shortest_with_fraction(1234.5f), "1234.5");
    // Integral values gain ".0", but once the text is in exponent form no ".0" is added.
    EXPECT_EQ(format_shortest_with_fraction(1e20f), "1e+20");
    EXPECT_EQ(format_shortest_with_fraction(0.0f), "0.0");
    // Every float text reads back to the same 32-bit value.
    for (const float value : {0.1f, 1.0f / 3.0f, 1010.7f, 3.4028235e38f, 1.0e-45f, 123456.79f}) {
        const std::string text = format_shortest_with_fraction(value);
        // ASSERT stops at the first value that does not round-trip.
        ASSERT_EQ(parse_f32(text), value) << text;
    }
}

TEST(NumberFormatTest, IntegersAreWholeTokens) {
    EXPECT_EQ(parse_i32("-5"), -5);
    // Leading zeros are accepted; blanks, '+', hex, a decimal point or an exponent reject the
    // whole token.
    EXPECT_EQ(parse_i32("007"), 7);
    EXPECT_EQ(parse_i32("2147483647"), 2147483647);
    EXPECT_EQ(parse_i32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(parse_u64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(parse_i64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parse_u32("4294967295"), 4294967295u);

    // "2147483648" is one past the int32 maximum, so overflow fails rather than wrapping.
    for (const char* bad : {"", " 5", "5 ", "12a", "1.0", "1e3", "0x10", "+5", "-", "--5", "2147483648"})
        EXPECT_FALSE(parse_i32(bad)) << '"' << bad << '"';
    // Even with allow_plus, an unsigned parse rejects any minus, "-0" included, and a lone sign.
    for (const char* bad : {"-5", "-0", "18446744073709551616", "+"})
        EXPECT_FALSE(parse_u64(bad, {.allow_plus = true})) << '"' << bad << '"';
    EXPECT_FALSE(parse_u32("4294967296"));
}

TEST(NumberFormatTest, LeadingPlusOnlyWhenAsked) {
    const NumberSyntax plus{.allow_plus = true};
    EXPECT_EQ(parse_i32("+12", plus), 12);
    EXPECT_EQ(parse_u64("+007", plus), 7u);
    EXPECT_EQ(parse_f32("+1.5", plus), 1.5f);
    // Only one leading '+' is taken, and it must be followed by the number itself.
    EXPECT_FALSE(parse_i32("+-12", plus));
    EXPECT_FALSE(parse_i32("++12", plus));
    EXPECT_FALSE(parse_f64("+-1.5", plus));
    // Without a NumberSyntax argument the plus is refused.
    EXPECT_FALSE(parse_f64("+1.5"));
}

TEST(NumberFormatTest, FloatsAcceptDecimalAndExponentNotation) {
    EXPECT_EQ(parse_f32("1.5"), 1.5f);
    EXPECT_EQ(parse_f32("-0.25"), -0.25f);
    // A missing integer part is accepted, but a lone "." is not.
    EXPECT_EQ(parse_f32(".5"), 0.5f);
    EXPECT_EQ(parse_f32("1e3"), 1000.0f);
    EXPECT_EQ(parse_f32("2E-2"), 0.02f);
    EXPECT_EQ(parse_f64("1200"), 1200.0);
    // "-0" keeps its sign bit, which == against 0.0 could not detect.
    EXPECT_TRUE(std::signbit(*parse_f64("-0")));
    // Beyond the 32-bit range: rounds like a conversion, to infinity or zero.
    EXPECT_EQ(parse_f32("1e50"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(parse_f32("-1e50"), -std::numeric_limits<float>::infinity());
    // A value too small for a float underflows to zero instead of failing.
    EXPECT_EQ(parse_f32("1e-60"), 0.0f);
    for (const char* bad : {"", " 1", "1 ", "1.5x", "1e", "e3", "0x1p3", "1,5", "inf", "nan", "-", "."})
        EXPECT_FALSE(parse_f32(bad)) << '"' << bad << '"';
}

TEST(NumberFormatTest, InfinityAndNanWordsOnlyWhenAsked) {
    const NumberSyntax words{.allow_plus = true, .allow_inf_nan = true};
    EXPECT_EQ(parse_f32("inf", words), std::numeric_limits<float>::infinity());
    EXPECT_EQ(parse_f32("-Infinity", words), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(parse_f32("+INF", words), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(*parse_f32("NaN", words)));
    EXPECT_TRUE(std::isnan(*parse_f64("-nAn", words)));
    // Only the exact words, in any case and with one optional sign, are read; the strtod-style
    // "nan(...)" form is rejected.
    for (const char* bad : {"infin", "nan(1)", "in", "infinityy", " inf", "-+inf"})
        EXPECT_FALSE(parse_f32(bad, words)) << '"' << bad << '"';
}

// Sets a C locale for the test's lifetime and restores the one before.
class ScopedCLocale {
public:
    explicit ScopedCLocale(const char* name) {
        // A null name only queries the current locale. The returned text can be overwritten by the
        // next setlocale call, so it is copied before switching.
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        // set_ records whether the named locale exists, leaving the skip-or-fail decision to the
        // test.
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Restoring in the destructor also runs when FAIL or ASSERT leaves the test body early.
    ~ScopedCLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    // Copying is deleted so the saved locale is restored once only.
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;
    [[nodiscard]] bool set() const { return set_; }

private:
    std::string saved_;
    bool set_ = false;
};

TEST(NumberFormatTest, IndependentOfTheCLocale) {
    // A locale with a decimal comma must not change either direction.
    // scripts/setup.sh generates it; only a system without its definition
    // (and not CI) may go without.
    const ScopedCLocale german("de_DE.UTF-8");
    if (!german.set()) {
        // The test is skipped only outside CI when the locale's source definition is also absent;
        // in every other case a missing locale is a failure.
        if (std::getenv("CI") == nullptr && !std::filesystem::exists("/usr/share/i18n/locales/de_DE"))
            GTEST_SKIP() << "the de_DE locale cannot be generated on this system";
        FAIL() << "locale de_DE.UTF-8 is not generated: run scripts/setup.sh";
    }
    // Without a real decimal comma in effect, the checks below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale in effect has no decimal comma";
    EXPECT_EQ(format_fixed(1.5, 2), "1.50");
    EXPECT_EQ(format_shortest(0.25), "0.25");
    EXPECT_EQ(format_shortest_with_fraction(1010.5f), "1010.5");
    EXPECT_EQ(parse_f64("1.5"), 1.5);
    EXPECT_EQ(parse_f32("-0.75"), -0.75f);
    // The comma is still rejected while the locale uses it.
    EXPECT_FALSE(parse_f64("1,5"));
}

}  // namespace
}  // namespace corvane
