#pragma once
// A set of Fluent messages for one language, and the formatter that turns
// their values into text. No arguments, functions or transforms: the program
// formats its messages as they stand.

#include "text/fluent_parser.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Unicode directional isolation marks put around placeables.
inline constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8";     // U+2068
inline constexpr std::string_view kPopDirectionalIsolate = "\xE2\x81\xA9";  // U+2069

class FluentBundle {
public:
    explicit FluentBundle(std::string locale) : locale_(std::move(locale)) {}

    [[nodiscard]] const std::string& locale() const { return locale_; }

    // Adds the messages and terms of a resource. An identifier already in the
    // bundle (or twice in the resource) keeps its first definition and is
    // returned; an empty result means everything was added.
    [[nodiscard]] std::vector<std::string> add_resource(FluentResource resource);

    [[nodiscard]] const FluentEntry* message(std::string_view id) const;
    [[nodiscard]] const FluentEntry* term(std::string_view id) const;

    // The formatted value of a message; nothing when the bundle has no such
    // message or the message has only attributes. A value of one plain text
    // element is returned as it stands. Missing references, variables and
    // cycles are written as "{id}", "{$name}" and the like and listed in
    // `errors` when given; they never stop formatting.
    [[nodiscard]] std::optional<std::string> format_value(std::string_view id,
                                                          std::vector<std::string>* errors = nullptr) const;

    // Formats any pattern of this bundle (a message value or an attribute).
    // Placeables in patterns of more than one element are wrapped in
    // isolation marks, except string literals and message and term
    // references, which are the file's own text.
    [[nodiscard]] std::string format_pattern(const FluentPattern& pattern,
                                             std::vector<std::string>* errors = nullptr) const;

private:
    std::string locale_;
    std::map<std::string, FluentEntry, std::less<>> messages_;
    std::map<std::string, FluentEntry, std::less<>> terms_;
};

}  // namespace corvane
