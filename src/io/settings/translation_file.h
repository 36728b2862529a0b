#pragma once
// Reading the translation files: "<translations>/<folder>/qiv.ftl" of a
// language, parsed into the bundle settings/translations.h keeps.

#include <filesystem>
#include <string>
#include <variant>

#include "settings/settings_enums.h"
#include "settings/translations.h"
#include "text/fluent_bundle.h"

namespace corvane {

// The file of a language under the translations folder `root`: <root>/<folder>/qiv.ftl.
[[nodiscard]] std::filesystem::path translation_file(const std::filesystem::path& root, Language language);

// Reads and parses one translation file into a bundle for `language`; the
// message to show on failure (open error, not UTF-8, syntax error, an id
// defined twice). Never stops the process.
[[nodiscard]] std::variant<FluentBundle, std::string> load_translation_file(Language language,
                                                                            const std::filesystem::path& file);

// English (needed by every language: the fallback texts and the English move
// list) and `language`, read from `root`; the reason when either fails. The
// program's start-up prints it and stops.
[[nodiscard]] std::variant<Translations, std::string> load_startup_translations(const std::filesystem::path& root,
                                                                                Language language);

}  // namespace corvane
