#pragma once
// Every translation key the program looks up with `tr`: the interface texts,
// the piece letters, and the labels of languages, puzzle themes, opening
// families, sides and variations. Each translation file must define them all.

#include <string_view>
#include <vector>

namespace corvane {

// The interface keys (status texts, labels, buttons, piece letters).
[[nodiscard]] const std::vector<std::string_view>& interface_translation_keys();

// All keys: the interface keys, then the label keys of every Language,
// PuzzleTheme, OpeningFilter and OpeningSide value and every variation name;
// each key once.
[[nodiscard]] const std::vector<std::string_view>& translation_keys();

}  // namespace corvane
