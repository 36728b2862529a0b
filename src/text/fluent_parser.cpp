/*
 * Parses the text of a Fluent resource into messages and terms by recursive descent over a single
 * cursor into a string_view. parse_fluent_resource strips a UTF-8 byte order mark, folds each CRLF
 * into LF and runs the Parser. Every rule either advances pos_ or throws SyntaxError, which is
 * caught at the top and turned into a FluentParseError with a line and a column. Patterns are
 * first gathered as raw text, indentation and placeable pieces. They are then dedented by the
 * smallest indentation among their lines, and neighbouring text is merged. The first error ends
 * parsing.
 */
#include "text/fluent_parser.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "text/utf8.h"

namespace corvane {
namespace {

// Thrown only inside this file and turned into a FluentParseError at the top.
struct SyntaxError {
    std::size_t position;
    std::string reason;
};

// Returned by char_at past the end. Bytes are read as unsigned char (0-255), so it never equals a
// real byte.
constexpr int kEof = -1;

bool is_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
// Only ASCII letters and digits count, so any non-ASCII byte ends an identifier.
bool is_identifier_char(int c) { return is_alpha(c) || is_digit(c) || c == '_' || c == '-'; }

// Pattern pieces before dedenting: text, placeables, and the line breaks
// plus indentation that start each continuation line.
struct RawElement {
    // An Indent piece holds the line breaks before a continuation line followed by that line's
    // leading spaces.
    enum class Kind { Text, Indent, Placeable } kind;
    std::string text;
    FluentExpressionPtr expression;
};

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // Each entry or comment must end at a line end. Blank lines between entries are skipped.
    FluentResource parse() {
        FluentResource resource;
        skip_blank_block();
        while (!at_end()) {
            const int c = current();
            if (c == '#') {
                parse_comment();
            } else if (c == '-') {
                resource.terms.push_back(parse_entry(true));
            } else if (is_alpha(c)) {
                resource.messages.push_back(parse_entry(false));
            } else {
                fail("expected a message, a term or a comment at the start of a line");
            }
            expect_line_end();
            skip_blank_block();
        }
        return resource;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    // Line breaks before counted_to_, for line_of.
    mutable std::size_t counted_to_ = 0;
    mutable std::size_t counted_breaks_ = 0;
    // How deeply the placeable being parsed is nested.
    int depth_ = 0;

    // The reported position is the current pos_, so an error points at the place where parsing
    // stopped.
    [[noreturn]] void fail(std::string reason) const { throw SyntaxError{pos_, std::move(reason)}; }

    [[nodiscard]] bool at_end() const { return pos_ >= s_.size(); }
    // Past the end this gives kEof, so lookahead needs no bounds check of its own.
    [[nodiscard]] int char_at(std::size_t i) const { return i < s_.size() ? static_cast<unsigned char>(s_[i]) : kEof; }
    [[nodiscard]] int current() const { return char_at(pos_); }

    void expect(char c) {
        if (current() != static_cast<unsigned char>(c)) fail(std::string("expected \"") + c + "\"");
        ++pos_;
    }

    // The end of the input counts as a line end, so the last line needs no trailing newline.
    void expect_line_end() {
        if (at_end()) return;
        if (current() != '\n') fail("expected the end of the line");
        ++pos_;
    }

    // Only spaces count as inline blanks. A tab is ordinary content.
    std::size_t skip_blank_inline() {
        const std::size_t start = pos_;
        while (current() == ' ') ++pos_;
        return pos_ - start;
    }

    void skip_blank() {
        while (current() == ' ' || current() == '\n') ++pos_;
    }

    // Skips whole lines holding only blanks; stops at the start of the first
    // line with content. Returns the number of line ends skipped.
    std::size_t skip_blank_block() {
        // For example, "  \n\n  x" skips 2 line ends and leaves pos_ at the start of "  x". The
        // indentation is kept so the caller can measure it.
        std::size_t lines = 0;
        for (;;) {
            const std::size_t line_start = pos_;
            skip_blank_inline();
            if (current() == '\n') {
                ++pos_;
                ++lines;
                continue;
            }
            // At the end of the input, pos_ stays after the trailing blanks.
            if (at_end()) return lines;
            pos_ = line_start;
            return lines;
        }
    }

    void parse_comment() {
        std::size_t level = 0;
        // At most three "#" marks are consumed. In "#### x" the fourth "#" is neither a line end
        // nor a blank, so it fails.
        while (current() == '#' && level < 3) {
            ++pos_;
            ++level;
        }
        if (current() == '\n' || at_end()) return;
        if (current() != ' ') fail("a comment needs a blank after its \"#\" marks");
        while (!at_end() && current() != '\n') ++pos_;
    }

    std::string parse_identifier() {
        if (!is_alpha(current())) fail("expected an identifier (a letter, then letters, digits, \"_\" or \"-\")");
        const std::size_t start = pos_;
        while (is_identifier_char(current())) ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }

    FluentEntry parse_entry(bool term) {
        FluentEntry entry;
        // The line is taken before the "-" is skipped, so it points at the start of the entry.
        entry.line = line_of(pos_);
        if (term) ++pos_;  // "-"
        entry.id = parse_identifier();
        skip_blank_inline();
        expect('=');
        entry.value = maybe_parse_pattern();
        entry.attributes = parse_attributes();
        // A term must have a value. A message needs a value or at least one attribute.
        if (term && !entry.value) fail("the term \"-" + entry.id + "\" has no value");
        if (!entry.value && entry.attributes.empty())
            fail("the message \"" + entry.id + "\" has neither a value nor attributes");
        return entry;
    }

    std::vector<FluentAttribute> parse_attributes() {
        std::vector<FluentAttribute> attributes;
        for (;;) {
            const std::size_t mark = pos_;
            skip_blank();
            // An attribute starts only where the skipped run begins with a line break and a "."
            // follows. A "." right after a line break, with no indentation, also starts an
            // attribute.
            if (current() != '.' || mark == pos_ || s_[mark] != '\n') {
                pos_ = mark;
                return attributes;
            }
            ++pos_;
            FluentAttribute attribute;
            attribute.id = parse_identifier();
            skip_blank_inline();
            expect('=');
            auto value = maybe_parse_pattern();
            if (!value) fail("the attribute \"" + attribute.id + "\" has no value");
            attribute.value = std::move(*value);
            attributes.push_back(std::move(attribute));
        }
    }

    // True when the line at pos_ continues a pattern: indented text that does
    // not start like an attribute, a variant or a closing brace, or a
    // placeable at any indentation. Leaves pos_ unchanged.
    [[nodiscard]] bool is_value_continuation() const {
        std::size_t i = pos_;
        while (char_at(i) == ' ') ++i;
        const int c = char_at(i);
        // A placeable continues the pattern even at column 0. Other content needs at least one
        // space of indentation.
        if (c == '{') return true;
        if (i == pos_) return false;
        // For example, lines starting with "[one]", "*[other]", ".attr" or "}" end the pattern,
        // however deep their indentation.
        return c != kEof && c != '\n' && c != '}' && c != '.' && c != '[' && c != '*';
    }

    std::optional<FluentPattern> maybe_parse_pattern() {
        skip_blank_inline();
        // Text on the same line as "=" starts an inline pattern.
        if (!at_end() && current() != '\n') return parse_pattern(false);
        const std::size_t mark = pos_;
        skip_blank_block();
        if (is_value_continuation()) return parse_pattern(true);
        // When there is no value, pos_ goes back to before the blank lines, so that
        // parse_attributes can see the line break.
        pos_ = mark;
        return std::nullopt;
    }

    FluentPattern parse_pattern(bool block) {
        std::vector<RawElement> raw;
        // It starts at the maximum, so an inline pattern with no continuation lines loses nothing
        // when dedented.
        std::size_t common_indent = std::numeric_limits<std::size_t>::max();
        if (block) {
            const std::size_t indent = skip_blank_inline();
            // The first line of a block pattern has its indentation recorded too, and that
            // indentation counts toward the common indent.
            raw.push_back({RawElement::Kind::Indent, std::string(indent, ' '), nullptr});
            common_indent = indent;
        }
        while (!at_end()) {
            const int c = current();
            if (c == '\n') {
                const std::size_t mark = pos_;
                // Blank lines inside a pattern are kept. In "a\n\n  b", the two line ends skipped
                // here, plus the indent of 2, become the piece "\n\n  ".
                const std::size_t lines = skip_blank_block();
                if (is_value_continuation()) {
                    const std::size_t indent = skip_blank_inline();
                    common_indent = std::min(common_indent, indent);
                    raw.push_back(
                        {RawElement::Kind::Indent, std::string(lines, '\n') + std::string(indent, ' '), nullptr});
                    continue;
                }
                // pos_ goes back to the line break, so the caller's expect_line_end finds it.
                pos_ = mark;
                break;
            }
            if (c == '{') {
                raw.push_back({RawElement::Kind::Placeable, {}, parse_placeable()});
            } else if (c == '}') {
                fail("unbalanced closing brace \"}\" in text");
            } else {
                const std::size_t start = pos_;
                while (!at_end() && current() != '{' && current() != '}' && current() != '\n') ++pos_;
                raw.push_back({RawElement::Kind::Text, std::string(s_.substr(start, pos_ - start)), nullptr});
            }
        }
        return dedent(std::move(raw), common_indent);
    }

    static FluentPattern dedent(std::vector<RawElement> raw, std::size_t common_indent) {
        FluentPattern pattern;
        for (auto& element : raw) {
            if (element.kind == RawElement::Kind::Placeable) {
                pattern.elements.emplace_back(std::move(element.expression));
                continue;
            }
            if (element.kind == RawElement::Kind::Indent) {
                // Only the common indent is cut from the end of each piece, which leaves its line
                // breaks in place. With a common indent of 2, "\n\n  " becomes "\n\n".
                element.text.resize(element.text.size() - std::min(common_indent, element.text.size()));
                // The first Indent of a block pattern becomes empty here and is dropped.
                if (element.text.empty()) continue;
            }
            if (!pattern.elements.empty()) {
                if (auto* previous = std::get_if<std::string>(&pattern.elements.back())) {
                    *previous += element.text;
                    continue;
                }
            }
            pattern.elements.emplace_back(std::move(element.text));
        }
        if (!pattern.elements.empty()) {
            if (auto* last = std::get_if<std::string>(&pattern.elements.back())) {
                // Trailing spaces and line breaks are cut from the final text. A final element
                // made only of them is removed.
                const auto end = last->find_last_not_of(" \n");
                last->erase(end == std::string::npos ? 0 : end + 1);
                if (last->empty()) pattern.elements.pop_back();
            }
        }
        return pattern;
    }

    FluentExpressionPtr parse_placeable() {
        // Guards the stack against hostile nesting such as "{{{{{...".
        if (++depth_ > 100) fail("placeables nested too deeply");
        expect('{');
        // Blanks and line breaks are allowed just inside the braces.
        skip_blank();
        auto expression = parse_expression();
        expect('}');
        --depth_;
        return expression;
    }

    FluentExpressionPtr parse_expression() {
        auto selector = parse_inline_expression();
        skip_blank();
        // A "->" after the inline expression turns it into a select expression. The checks below
        // limit which selectors are allowed.
        if (current() == '-' && char_at(pos_ + 1) == '>') {
            using Kind = FluentExpression::Kind;
            if (selector->kind == Kind::Message)
                fail(selector->attribute.empty() ? "a message cannot be used as a selector"
                                                 : "a message attribute cannot be used as a selector");
            if (selector->kind == Kind::Term && selector->attribute.empty())
                fail("a term cannot be used as a selector");
            if (selector->kind == Kind::Placeable) fail("expected a simple expression as the selector");
            pos_ += 2;
            skip_blank_inline();
            // The variants must start on the lines after the arrow.
            if (current() != '\n') fail("expected the variants on the lines after \"->\"");
            ++pos_;
            auto select = std::make_shared<FluentExpression>();
            select->kind = Kind::Select;
            select->selector = std::move(selector);
            parse_variants(*select);
            return select;
        }
        // Outside a selector, a term attribute is refused.
        if (selector->kind == FluentExpression::Kind::Term && !selector->attribute.empty())
            fail("a term attribute can only be used as a selector");
        return selector;
    }

    void parse_variants(FluentExpression& select) {
        bool has_default = false;
        skip_blank();
        // Each variant starts with "[", or with "*[" for the default.
        while (current() == '[' || (current() == '*' && char_at(pos_ + 1) == '[')) {
            FluentVariant variant;
            if (current() == '*') {
                if (has_default) fail("a select expression may have only one default variant");
                has_default = true;
                // The default is recorded as an index into variants, and select_variant falls back
                // to that index.
                select.default_variant = select.variants.size();
                ++pos_;
            }
            expect('[');
            skip_blank();
            // A key that starts with a digit or "-" is a number key. Any other key is an
            // identifier.
            if (is_digit(current()) || current() == '-') {
                variant.key = parse_number_text();
                variant.numeric = true;
            } else {
                variant.key = parse_identifier();
            }
            skip_blank();
            expect(']');
            auto value = maybe_parse_pattern();
            if (!value) fail("the variant [" + variant.key + "] has no value");
            variant.value = std::move(*value);
            select.variants.push_back(std::move(variant));
            // Each variant's pattern has to end at a line end before the next variant starts.
            expect_line_end();
            skip_blank();
        }
        if (select.variants.empty()) fail("a select expression needs at least one variant");
        if (!has_default) fail("a select expression needs a default variant marked with \"*\"");
    }

    std::string parse_number_text() {
        const std::size_t start = pos_;
        if (current() == '-') ++pos_;
        // The accepted form is an optional "-", then digits, then an optional "." followed by
        // digits, with no exponent. "1." and ".5" are both refused.
        if (!is_digit(current())) fail("expected a number");
        while (is_digit(current())) ++pos_;
        if (current() == '.') {
            ++pos_;
            if (!is_digit(current())) fail("expected digits after the decimal point");
            while (is_digit(current())) ++pos_;
        }
        return std::string(s_.substr(start, pos_ - start));
    }

    std::string parse_string_literal() {
        expect('"');
        std::string value;
        for (;;) {
            const int c = current();
            if (c == kEof || c == '\n') fail("unterminated string literal");
            ++pos_;
            if (c == '"') return value;
            if (c != '\\') {
                value += static_cast<char>(c);
                continue;
            }
            const int escaped = current();
            if (escaped == '"' || escaped == '\\') {
                value += static_cast<char>(escaped);
                ++pos_;
            } else if (escaped == 'u' || escaped == 'U') {
                const std::size_t digits = escaped == 'u' ? 4 : 6;
                ++pos_;
                std::uint32_t cp = 0;
                for (std::size_t i = 0; i < digits; ++i) {
                    const int h = current();
                    int v = -1;
                    if (h >= '0' && h <= '9')
                        v = h - '0';
                    else if (h >= 'a' && h <= 'f')
                        v = h - 'a' + 10;
                    else if (h >= 'A' && h <= 'F')
                        v = h - 'A' + 10;
                    if (v < 0) fail("invalid unicode escape sequence");
                    cp = cp * 16 + static_cast<std::uint32_t>(v);
                    ++pos_;
                }
                append_utf8(value, cp);
            } else {
                fail("unknown escape sequence in a string literal");
            }
        }
    }

    FluentExpressionPtr parse_inline_expression() {
        using Kind = FluentExpression::Kind;
        auto expression = std::make_shared<FluentExpression>();
        const int c = current();
        if (c == '{') {
            expression->kind = Kind::Placeable;
            expression->selector = parse_placeable();
        } else if (is_digit(c) || (c == '-' && is_digit(char_at(pos_ + 1)))) {
            expression->kind = Kind::Number;
            expression->text = parse_number_text();
        } else if (c == '"') {
            expression->kind = Kind::String;
            expression->text = parse_string_literal();
        } else if (c == '$') {
            ++pos_;
            expression->kind = Kind::Variable;
            expression->text = parse_identifier();
        } else if (c == '-' || is_alpha(c)) {
            expression->kind = c == '-' ? Kind::Term : Kind::Message;
            if (c == '-') ++pos_;
            expression->text = parse_identifier();
            if (current() == '.') {
                ++pos_;
                expression->attribute = parse_identifier();
            }
            // The lookahead skips blanks and line breaks to find a "(" without moving pos_. Only
            // when it fails does pos_ move there, so the error points at the "(".
            std::size_t look = pos_;
            while (char_at(look) == ' ' || char_at(look) == '\n') ++look;
            if (char_at(look) == '(') {
                pos_ = look;
                fail("function calls and term arguments are not supported");
            }
        } else {
            fail("expected an expression inside the placeable");
        }
        return expression;
    }

    // Entries are met in text order, so the count goes on from the last
    // position asked about: counting from the start for every entry made
    // reading quadratic in the size of the file.
    [[nodiscard]] std::size_t line_of(std::size_t position) const {
        // Asking about an earlier position than the last one restarts the count from the top of
        // the text.
        if (position < counted_to_) {
            counted_to_ = 0;
            counted_breaks_ = 0;
        }
        // Only the line breaks between the last position asked about and this one are counted. For
        // example, asking for 10 and then 25 counts over 10 to 25 only.
        counted_breaks_ += static_cast<std::size_t>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(counted_to_),
                                                               s_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
        counted_to_ = position;
        return 1 + counted_breaks_;
    }

public:
    [[nodiscard]] FluentParseError error_at(std::size_t position, std::string reason) const {
        // The position is clamped so that it never passes the end of the text.
        position = std::min(position, s_.size());
        // For "ab\ncd" and position 4, the search from 3 finds the line break at 2, which gives
        // column 2. Position 0 is checked apart, because a search there could find a line break
        // sitting at 0 itself.
        const std::size_t line_start = s_.rfind('\n', position == 0 ? 0 : position - 1);
        const std::size_t column =
            line_start == std::string_view::npos || position == 0 ? position + 1 : position - line_start;
        return {line_of(position), column, std::move(reason)};
    }
};

}  // namespace

FluentParseResult parse_fluent_resource(std::string_view text) {
    // Removes a UTF-8 byte order mark at the very start of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // CRLF counts as one line end; a lone CR stays ordinary text.
    std::string normalized;
    normalized.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR is dropped only when an LF follows it.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        normalized += text[i];
    }
    // The parser only views normalized, which lives until this function returns.
    Parser parser(normalized);
    try {
        return parser.parse();
    } catch (const SyntaxError& error) {
        // The line and column count within the normalized text, after the mark and the CRs have
        // been removed.
        return parser.error_at(error.position, error.reason);
    }
}

}  // namespace corvane
