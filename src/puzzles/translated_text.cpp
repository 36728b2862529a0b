/*
 * Replaces "{$name}" placeholders in a message with given values; both fill_variables overloads
 * run the same template scanner, and tr_with fills the translated text for a key.
 */
#include "puzzles/translated_text.h"

#include "settings/translations.h"

namespace corvane {

namespace {

// One pass, so a value that happens to hold "{$...}" is never filled in turn.
template <typename Values>
std::string fill_in(std::string_view text, const Values& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("{$", i);
        if (open == std::string_view::npos) break;
        // A "{$" with no later "}" ends the scan, so the rest of the text, including that "{$", is
        // copied unchanged.
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 2, close - open - 2);
        const std::string* value = nullptr;
        // There is no break here, so when a name appears twice among the values, the last pair
        // wins.
        for (const auto& [candidate, filled] : values)
            if (candidate == name) value = &filled;
        // For example, "Saved {$path} ({$n})" with only path = "a.pgn" gives "Saved a.pgn ({$n})".
        out.append(value != nullptr ? std::string_view(*value) : text.substr(open, close + 1 - open));
        i = close + 1;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace

std::string fill_variables(std::string_view text, TextVariables values) { return fill_in(text, values); }

std::string fill_variables(std::string_view text, const std::vector<std::pair<std::string, std::string>>& values) {
    return fill_in(text, values);
}

std::string tr_with(const Translations& translations, Language language, std::string_view key,
                    TextVariables values) {
    return fill_variables(tr(translations, language, key), values);
}

}  // namespace corvane
