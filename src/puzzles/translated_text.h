#pragma once
// Translated messages that carry values, such as a file path or a count.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/settings_enums.h"
#include "settings/translations.h"

namespace corvane {

using TextVariables = std::initializer_list<std::pair<std::string_view, std::string>>;

// `text` with each "{$name}" that the translation formatter leaves for a
// variable replaced by its value; unknown names stay as they are.
[[nodiscard]] std::string fill_variables(std::string_view text, TextVariables values);
[[nodiscard]] std::string fill_variables(std::string_view text,
                                         const std::vector<std::pair<std::string, std::string>>& values);

// The translation of `key` in `language` with its variables filled in.
[[nodiscard]] std::string tr_with(const Translations& translations, Language language, std::string_view key,
                                  TextVariables values);

}  // namespace corvane
