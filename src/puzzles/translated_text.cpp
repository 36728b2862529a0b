#include "puzzles/translated_text.h"

#include "settings/translations.h"

namespace corvane {

// One pass, so a value that happens to hold "{$...}" is never filled in turn.
std::string fill_variables(std::string_view text, TextVariables values) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("{$", i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 2, close - open - 2);
        const std::string* value = nullptr;
        for (const auto& [candidate, filled] : values)
            if (candidate == name) value = &filled;
        out.append(value != nullptr ? std::string_view(*value) : text.substr(open, close + 1 - open));
        i = close + 1;
    }
    out.append(text.substr(i));
    return out;
}

std::string tr_with(Language language, std::string_view key, TextVariables values) {
    return fill_variables(tr(language, key), values);
}

}  // namespace corvane
