#pragma once
// Reader for the Fluent (FTL) translation format: the subset our translation
// files use. Messages, terms, attributes, comments, multi-line values,
// placeables with string and number literals, message, term and variable
// references, and select expressions with a default variant. Function calls
// and term arguments are not supported and read as syntax errors.
//
// The reader is strict: any text that is not a well-formed entry is an error,
// reported with its line and column. Pure: no I/O.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane {

struct FluentExpression;
using FluentExpressionPtr = std::shared_ptr<const FluentExpression>;

// One piece of a pattern: literal text or a placeable `{ ... }`.
using FluentPatternElement = std::variant<std::string, FluentExpressionPtr>;

// A value: text elements are merged, indentation of multi-line values removed
// and trailing blanks of the last line trimmed, as the Fluent syntax demands.
struct FluentPattern {
    std::vector<FluentPatternElement> elements;
};

struct FluentVariant {
    std::string key;       // identifier or number literal as written
    bool numeric = false;  // the key is a number literal
    FluentPattern value;
};

struct FluentExpression {
    enum class Kind {
        String,     // text: the unescaped literal
        Number,     // text: the literal as written
        Variable,   // text: name without "$"
        Message,    // text: message id; attribute: accessor or empty
        Term,       // text: term id without "-"; attribute: accessor or empty
        Select,     // selector + variants
        Placeable,  // nested `{ ... }`: selector holds the inner expression
    };
    Kind kind = Kind::String;
    std::string text;
    std::string attribute;
    FluentExpressionPtr selector;
    std::vector<FluentVariant> variants;
    std::size_t default_variant = 0;
};

struct FluentAttribute {
    std::string id;
    FluentPattern value;
};

// A message (`id = ...`) or a term (`-id = ...`, id stored without "-").
struct FluentEntry {
    std::string id;
    std::optional<FluentPattern> value;  // terms always have one
    std::vector<FluentAttribute> attributes;
    std::size_t line = 0;  // 1-based line of the identifier
};

struct FluentResource {
    std::vector<FluentEntry> messages;
    std::vector<FluentEntry> terms;
};

struct FluentParseError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in bytes
    std::string reason;
};

using FluentParseResult = std::variant<FluentResource, FluentParseError>;

// Reads a whole FTL text. Returns the resource, or the first syntax error.
// Line ends may be LF or CRLF; a leading UTF-8 byte-order mark is skipped.
// Duplicate identifiers are not checked here (see FluentBundle::add_resource).
[[nodiscard]] FluentParseResult parse_fluent_resource(std::string_view text);

}  // namespace corvane
