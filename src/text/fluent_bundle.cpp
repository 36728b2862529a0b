/*
 * Stores parsed Fluent messages and terms by id and turns their patterns into text. format_pattern
 * returns a pattern made of one text element directly. Any other pattern goes to a one-shot
 * Formatter, which walks the elements, expands placeables, follows message and term references
 * recursively and picks select variants by comparing the selector's value with the variant keys.
 * The Formatter keeps a stack of the patterns being written to catch cycles. It also counts
 * placeables to cap the total work, and once the cap is passed it sets a flag that stops all
 * further output. Problems are added to an optional error list and written into the text as a
 * braced id, so formatting always finishes.
 */
#include "text/fluent_bundle.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>

namespace corvane {
namespace {

// Bounds the work of one format call, so that messages referring to each
// other many times over cannot blow up the text.
constexpr int kMaxPlaceables = 100;

// The resolved value of a selector. It stays None when the selector cannot be evaluated, for
// example a variable or an unreadable number. None matches no key, so the default variant is used.
struct Value {
    enum class Kind { None, String, Number } kind = Kind::None;
    std::string text;
    double number = 0;
};

// Succeeds only when the whole text is consumed. "1.5x" gives nothing, and so does an empty
// string.
std::optional<double> read_number(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A number literal keeps the fraction digits it was written with ("1.50").
std::string format_number_literal(std::string_view literal) {
    const auto value = read_number(literal);
    if (!value) return std::string(literal);
    const auto dot = literal.find('.');
    // Without a dot the value is printed in fmt's shortest form, so "007" becomes "7". With a dot
    // the precision is the number of digits after it: in "1.50" the size is 4 and the dot is at 1,
    // which gives 2 decimals.
    if (dot == std::string_view::npos) return fmt::format("{}", *value);
    return fmt::format("{:.{}f}", *value, literal.size() - dot - 1);
}

class Formatter {
public:
    // errors may be null, in which case problems are only written into the text.
    Formatter(const FluentBundle& bundle, std::vector<std::string>* errors) : bundle_(bundle), errors_(errors) {}

    void write_root(const FluentPattern& pattern, std::string& out) {
        // The root pattern goes on the stack first, so a message that refers back to itself is
        // reported as a cycle instead of recursing.
        travelled_.push_back(&pattern);
        write_pattern(pattern, out);
    }

private:
    const FluentBundle& bundle_;
    std::vector<std::string>* errors_;
    // The patterns currently being written, outermost first, compared by address.
    std::vector<const FluentPattern*> travelled_;
    // Counts every placeable of the whole call, across all nested references, not per pattern.
    int placeables_ = 0;
    // Once set, every level of write_pattern returns at its next check, so the output is cut off
    // where the cap was passed.
    bool dirty_ = false;

    void error(std::string text) {
        if (errors_) errors_->push_back(std::move(text));
    }

    void write_pattern(const FluentPattern& pattern, std::string& out) {
        if (dirty_) return;
        // Isolation marks are used only in patterns with more than one element. A value that is
        // just "{ 5 }" is written without marks.
        const bool several = pattern.elements.size() > 1;
        for (const auto& element : pattern.elements) {
            if (dirty_) return;
            if (const auto* text = std::get_if<std::string>(&element)) {
                out += *text;
                continue;
            }
            const auto& expression = *std::get<FluentExpressionPtr>(element);
            // The count goes up before the kind is looked at, so string literals and references
            // count toward the cap as well.
            if (++placeables_ > kMaxPlaceables) {
                dirty_ = true;
                error("too many placeables");
                return;
            }
            using Kind = FluentExpression::Kind;
            // For example, in "Hello { -brand }!" the term is written without marks, while in
            // "Hello { 5 }!" the number is wrapped between U+2068 and U+2069.
            const bool isolate = several && expression.kind != Kind::String && expression.kind != Kind::Message &&
                                 expression.kind != Kind::Term;
            if (isolate) out += kFirstStrongIsolate;
            write_expression(expression, out);
            if (isolate) out += kPopDirectionalIsolate;
        }
    }

    // Writes a referenced pattern unless it is already being written.
    void write_reference(const FluentPattern& pattern, std::string_view shown, std::string& out) {
        // The same pattern can still appear twice in a row, as in "{a} {a}", because it is popped
        // from the stack after each write. Only a reference nested inside itself counts as a
        // cycle.
        if (std::find(travelled_.begin(), travelled_.end(), &pattern) != travelled_.end()) {
            error(fmt::format("cyclic reference to {}", shown));
            // The doubled braces in the format string write literal braces, giving text such as
            // "{-brand}".
            out += fmt::format("{{{}}}", shown);
            return;
        }
        travelled_.push_back(&pattern);
        write_pattern(pattern, out);
        travelled_.pop_back();
    }

    // A linear search in which the first attribute with a matching id wins.
    static const FluentPattern* find_attribute(const FluentEntry& entry, std::string_view id) {
        for (const auto& attribute : entry.attributes)
            if (attribute.id == id) return &attribute.value;
        return nullptr;
    }

    void write_entry_reference(const FluentExpression& expression, std::string& out) {
        const bool is_term = expression.kind == FluentExpression::Kind::Term;
        // Builds the id for error text: a term gets a leading "-" and an attribute is added after
        // a ".", as in "-brand.gender".
        std::string shown = (is_term ? "-" : "") + expression.text;
        if (!expression.attribute.empty()) shown += "." + expression.attribute;
        const FluentEntry* entry = is_term ? bundle_.term(expression.text) : bundle_.message(expression.text);
        const FluentPattern* pattern = nullptr;
        if (entry) {
            // A message that has only attributes, when referred to without an attribute, gives no
            // pattern and is reported as unknown.
            pattern = expression.attribute.empty() ? (entry->value ? &*entry->value : nullptr)
                                                   : find_attribute(*entry, expression.attribute);
        }
        if (!pattern) {
            error(fmt::format("unknown {} {}", is_term ? "term" : "message", shown));
            out += fmt::format("{{{}}}", shown);
            return;
        }
        write_reference(*pattern, shown, out);
    }

    void write_expression(const FluentExpression& expression, std::string& out) {
        using Kind = FluentExpression::Kind;
        switch (expression.kind) {
        case Kind::String: out += expression.text; return;
        case Kind::Number: out += format_number_literal(expression.text); return;
        // The bundle takes no arguments, so a variable never resolves. It is written as "{$name}".
        case Kind::Variable:
            error(fmt::format("unknown variable ${}", expression.text));
            out += fmt::format("{{${}}}", expression.text);
            return;
        case Kind::Message:
        case Kind::Term: write_entry_reference(expression, out); return;
        // A nested placeable keeps its inner expression in selector. That expression is written
        // directly, without marks of its own.
        case Kind::Placeable: write_expression(*expression.selector, out); return;
        // The chosen variant goes through write_pattern. Its placeables are therefore counted, and
        // they are isolated according to the variant's own element count.
        case Kind::Select: write_pattern(select_variant(expression).value, out); return;
        }
    }

    Value resolve_selector(const FluentExpression& selector) {
        using Kind = FluentExpression::Kind;
        Value value;
        switch (selector.kind) {
        case Kind::String:
            value.kind = Value::Kind::String;
            value.text = selector.text;
            break;
        case Kind::Number:
            // A number that cannot be read leaves the kind as None.
            if (auto number = read_number(selector.text)) {
                value.kind = Value::Kind::Number;
                value.number = *number;
            }
            break;
        case Kind::Term: {
            // Only term attributes reach here (the parser refuses the rest).
            std::string text;
            // The term attribute is formatted into text, errors included. An unknown attribute
            // thus becomes "{-t.a}", which matches no key.
            write_entry_reference(selector, text);
            value.kind = Value::Kind::String;
            value.text = std::move(text);
            break;
        }
        // The kind stays None, so the default variant is chosen.
        case Kind::Variable: error(fmt::format("unknown variable ${}", selector.text)); break;
        default: break;
        }
        return value;
    }

    const FluentVariant& select_variant(const FluentExpression& select) {
        const Value value = resolve_selector(*select.selector);
        for (const auto& variant : select.variants) {
            // A string matches only a non-numeric key with the same text. A number is compared by
            // value, so a selector of 1.0 matches the key [1].
            if (value.kind == Value::Kind::String && !variant.numeric && variant.key == value.text) return variant;
            if (value.kind == Value::Kind::Number && variant.numeric) {
                if (auto key = read_number(variant.key); key && *key == value.number) return variant;
            }
        }
        // The index of the variant that the parser marked with "*".
        return select.variants[select.default_variant];
    }
};

}  // namespace

std::vector<std::string> FluentBundle::add_resource(FluentResource resource) {
    std::vector<std::string> duplicates;
    // The id is copied before the entry is moved into emplace. emplace never replaces an existing
    // key, which is why the first definition is the one kept.
    auto add = [&](auto& target, std::vector<FluentEntry>& entries, std::string_view prefix) {
        for (auto& entry : entries) {
            std::string id = entry.id;
            if (!target.emplace(id, std::move(entry)).second) duplicates.push_back(std::string(prefix) + id);
        }
    };
    add(messages_, resource.messages, "");
    // Terms live in their own map, so the message "a" and the term "-a" can both exist. A
    // duplicate term is reported with its "-".
    add(terms_, resource.terms, "-");
    return duplicates;
}

const FluentEntry* FluentBundle::message(std::string_view id) const {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    const auto it = messages_.find(id);
    return it == messages_.end() ? nullptr : &it->second;
}

const FluentEntry* FluentBundle::term(std::string_view id) const {
    const auto it = terms_.find(id);
    return it == terms_.end() ? nullptr : &it->second;
}

std::optional<std::string> FluentBundle::format_value(std::string_view id, std::vector<std::string>* errors) const {
    const FluentEntry* entry = message(id);
    if (!entry || !entry->value) return std::nullopt;
    return format_pattern(*entry->value, errors);
}

std::string FluentBundle::format_pattern(const FluentPattern& pattern, std::vector<std::string>* errors) const {
    // A single text element is returned without a Formatter, so it gets no isolation marks and
    // produces no errors.
    if (pattern.elements.size() == 1) {
        if (const auto* text = std::get_if<std::string>(&pattern.elements.front())) return *text;
    }
    std::string out;
    Formatter(*this, errors).write_root(pattern, out);
    return out;
}

}  // namespace corvane
