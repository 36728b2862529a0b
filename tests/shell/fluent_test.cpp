// The Fluent reader and formatter on small resources.

#include <gtest/gtest.h>

#include "text/fluent_bundle.h"
#include "text/fluent_parser.h"
#include "support/files.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane {
namespace {

// The expected output around isolated parts is built from these marks.
const std::string FSI(kFirstStrongIsolate);
const std::string PDI(kPopDirectionalIsolate);

// Parses text into a one-resource "en-US" bundle. A parse error fails the test with its line,
// column and reason, then returns an empty bundle so the case still runs. add_resource returns the
// duplicate ids, which should be none here.
FluentBundle bundle_of(std::string_view text) {
    auto parsed = parse_fluent_resource(text);
    if (auto* error = std::get_if<FluentParseError>(&parsed)) {
        ADD_FAILURE() << "parse error " << error->line << ":" << error->column << ": " << error->reason;
        return FluentBundle("en-US");
    }
    FluentBundle bundle("en-US");
    EXPECT_TRUE(bundle.add_resource(std::get<FluentResource>(std::move(parsed))).empty());
    return bundle;
}

struct FormatCase {
    const char* rule;
    const char* ftl;
    const char* expected;  // value of message "a"
};

TEST(Fluent, FormatsMessageValues) {
    const FormatCase cases[] = {
        {"plain text is returned as it stands", "a = Hello world", "Hello world"},
        {"blanks around the value are dropped", "a =    Hello   \n", "Hello"},
        {"a value may start on the next line", "a =\n    Hello", "Hello"},
        {"continuation lines lose the common indent", "a =\n    Line one\n      indented\n\n    Line three\n\n",
         "Line one\n  indented\n\nLine three"},
        {"inline start and continuation", "a = First\n  second", "First\nsecond"},
        {"CRLF line ends", "a = First\r\n  second\r\n", "First\nsecond"},
        {"string literal keeps a trailing blank without marks", "a = Rating:{\" \"}", "Rating: "},
        {"string literal escapes", "a = {\"\\u00e9\\\"\\\\\\U01F600\"}", "\xC3\xA9\"\\\xF0\x9F\x98\x80"},
        {"braces as literals", "a = {\"{\"}x{\"}\"}", "{x}"},
        {"message reference is not isolated", "b = World\na = Hello { b }!", "Hello World!"},
        {"attribute reference", "b =\n    .title = Tip\na = See { b.title }", "See Tip"},
        {"missing message shows its id", "a = Hi { nope }", "Hi {nope}"},
        {"missing attribute shows its path", "b = x\na = { b.none }", "{b.none}"},
        {"message without value shows its id", "b =\n  .t = x\na = Go { b }", "Go {b}"},
        {"cyclic reference stops", "a = x { b }\nb = { a }", "x {a}"},
        {"variable in longer pattern is isolated", "a = Hi { $name }!", "Hi \xE2\x81\xA8{$name}\xE2\x81\xA9!"},
        {"lone placeable gets no marks", "a = { $name }", "{$name}"},
        {"number literal keeps its fraction digits", "a = { 1.50 } kg",
         "\xE2\x81\xA8"
         "1.50\xE2\x81\xA9 kg"},
        {"select falls back to the default variant", "a = { $n ->\n    [one] One\n   *[other] Many\n}", "Many"},
        {"select on a string literal picks the matching key", "a = { \"b\" ->\n  *[x] X\n   [b] B\n}", "B"},
        {"select on a number picks the numeric key", "a = { 2 ->\n  [1] one\n  [2] two\n *[x] many\n}", "two"},
        {"select inside text is isolated", "a = You have { $n ->\n    *[other] many\n    } items",
         "You have \xE2\x81\xA8many\xE2\x81\xA9 items"},
        {"multi-line variant value", "a = { $n ->\n   *[x]\n      Line 1\n      Line 2\n}", "Line 1\nLine 2"},
        {"terms and term attribute selectors",
         "-brand = Corvane\n    .gender = n\na = { -brand } { -brand.gender ->\n [n] it\n *[m] he\n}",
         "Corvane \xE2\x81\xA8it\xE2\x81\xA9"},
        {"comments and blank lines", "# one\n## two\n### three\n#\n\n\na = x\n# after", "x"},
        {"nested placeable", "a = { { \"x\" } }", "x"},
        {"leading UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "a = x",
         "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const FluentBundle bundle = bundle_of(c.ftl);
        EXPECT_EQ(bundle.format_value("a").value_or("<none>"), c.expected);
    }
}

TEST(Fluent, MissingMessagesAndAttributeOnlyMessagesHaveNoValue) {
    // A message with only attributes is stored, and its attribute formats through format_pattern.
    // Even so, format_value reports no value for it, just as for an absent id.
    const FluentBundle bundle = bundle_of("only-attrs =\n    .label = Label\nplain = Plain\n");
    EXPECT_FALSE(bundle.format_value("only-attrs").has_value());
    EXPECT_FALSE(bundle.format_value("absent").has_value());
    ASSERT_NE(bundle.message("only-attrs"), nullptr);
    ASSERT_EQ(bundle.message("only-attrs")->attributes.size(), 1u);
    EXPECT_EQ(bundle.format_pattern(bundle.message("only-attrs")->attributes[0].value), "Label");
}

TEST(Fluent, FormattingErrorsAreReportedButDoNotStop) {
    const FluentBundle bundle = bundle_of("a = { $x } and { missing }");
    std::vector<std::string> errors;
    // Both the unset variable and the missing message add an error, yet formatting finishes with
    // their braced names in place.
    EXPECT_EQ(bundle.format_value("a", &errors).value(), FSI + "{$x}" + PDI + " and {missing}");
    EXPECT_EQ(errors.size(), 2u);
}

TEST(Fluent, ManyNestedReferencesAreBounded) {
    // Each level doubles the text; without a bound this would be 2^30 copies.
    std::string ftl = "m0 = x\n";
    // Each m_i references m_{i-1} twice. The formatter must cut the expansion short, report errors
    // and keep the text under 1000 bytes.
    for (int i = 1; i <= 30; ++i)
        ftl += "m" + std::to_string(i) + " = { m" + std::to_string(i - 1) + " }{ m" + std::to_string(i - 1) + " }\n";
    const FluentBundle bundle = bundle_of(ftl);
    std::vector<std::string> errors;
    const std::string text = bundle.format_value("m30", &errors).value();
    EXPECT_LT(text.size(), 1000u);
    EXPECT_FALSE(errors.empty());
}

TEST(Fluent, RejectsMalformedResources) {
    // One bad entry makes the whole parse return FluentParseError. Term attributes pass as
    // selectors but not as placeables, and function calls are refused.
    const std::pair<const char*, const char*> cases[] = {
        {"identifier without =", "a\n"},
        {"message without value or attributes", "a =\n"},
        {"unbalanced closing brace", "a = x } y"},
        {"unterminated placeable", "a = { $x"},
        {"unterminated string literal", "a = { \"x }"},
        {"unknown escape", "a = { \"\\q\" }"},
        {"select without default", "a = { $x ->\n  [a] A\n}"},
        {"select with two defaults", "a = { $x ->\n *[a] A\n *[b] B\n}"},
        {"select without variants", "a = { $x ->\n}"},
        {"message reference as selector", "a = { b ->\n *[x] X\n}"},
        {"term as selector", "-t = T\na = { -t ->\n *[x] X\n}"},
        {"term attribute as placeable", "-t = T\n  .g = n\na = { -t.g }"},
        {"function call", "a = { NUMBER($x) }"},
        {"comment without blank", "#comment\n"},
        {"four hashes", "#### x\n"},
        {"indented entry", "  a = x\n"},
        {"identifier starting with a digit", "1a = x\n"},
        {"attribute without value", "a = x\n    .title =\n"},
        {"variant without value", "a = { $x ->\n *[a]\n}"},
        {"term without value", "-t =\n"},
        {"text after a message on a new unindented line", "a = x\nthis is junk\n"},
    };
    for (const auto& [rule, ftl] : cases) {
        SCOPED_TRACE(rule);
        EXPECT_TRUE(std::holds_alternative<FluentParseError>(parse_fluent_resource(ftl)));
    }
}

TEST(Fluent, SyntaxErrorTellsWhere) {
    const auto parsed = parse_fluent_resource("a = fine\nb = also fine\nc = bad } here\n");
    ASSERT_TRUE(std::holds_alternative<FluentParseError>(parsed));
    const auto& error = std::get<FluentParseError>(parsed);
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 9u);
}

// A real file read twice over (its ids repeat, which the parser leaves to the
// bundle), then an error: every entry and the error are on their own lines,
// counted from the start of the text however many entries come before.
TEST(Fluent, EntryAndErrorLinesCountFromTheStartOfTheText) {
    const std::string file = testing::read_file(std::string(CORVANE_FIXTURES_DIR) + "/fluent/interface_texts.ftl");
    ASSERT_FALSE(file.empty());
    const std::string text = file + file;

    std::vector<std::size_t> expected;
    std::size_t line = 1;
    // at steps to the byte after each newline. When no newline is left, find returns npos and
    // npos+1 wraps to 0, so the break stops the walk before it restarts. On text ending in a
    // newline, the loop ends with line one past the last line, which is where appended junk
    // begins.
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1, ++line) {
        const char first = text[at];
        // An entry line is one that does not start with a comment '#', a blank line, an indented
        // continuation or a term's '-'.
        if (first != '#' && first != '\n' && first != ' ' && first != '-') expected.push_back(line);
        if (text.find('\n', at) == std::string::npos) break;
    }
    const auto parsed = parse_fluent_resource(text);
    ASSERT_TRUE(std::holds_alternative<FluentResource>(parsed));
    std::vector<std::size_t> lines;
    // Only messages are listed here, not terms, which matches the '-' skip above.
    for (const auto& entry : std::get<FluentResource>(parsed).messages) lines.push_back(entry.line);
    EXPECT_EQ(lines, expected);
    // More than 100 entries shows the count holds deep into the text, across the join of the two
    // copies.
    ASSERT_GT(lines.size(), 100u);

    const auto broken = parse_fluent_resource(text + "junk\n");
    ASSERT_TRUE(std::holds_alternative<FluentParseError>(broken));
    // The junk is the last, unindented line, so the error names the line counted above.
    EXPECT_EQ(std::get<FluentParseError>(broken).line, line);
}

TEST(Fluent, DuplicateIdentifiersAreReportedAndTheFirstWins) {
    // The "-a" term does not clash with message "a", because terms are held apart.
    auto parsed = parse_fluent_resource("a = first\nb = x\na = second\n-a = term\n");
    ASSERT_TRUE(std::holds_alternative<FluentResource>(parsed));
    FluentBundle bundle("en-US");
    // add_resource keeps the first of any repeated ids and returns each id that was repeated.
    const auto duplicates = bundle.add_resource(std::get<FluentResource>(std::move(parsed)));
    EXPECT_EQ(duplicates, std::vector<std::string>{"a"});  // terms live apart from messages
    EXPECT_EQ(bundle.format_value("a").value(), "first");
}

}  // namespace
}  // namespace corvane
