#pragma once
// Translated interface texts: one Fluent bundle per language, read from
// "<translations>/<folder>/qiv.ftl" by start-up and by background work when
// another language is first used (io/settings/translation_file.h), and kept
// as a value (`Translations`) that the state holds. Looking a text up reads
// nothing.
//
// A language that could not be loaded shows the English texts (English itself
// then shows the keys); only start-up stops when English or the configured
// language fails.

#include "settings/settings_enums.h"
#include "text/fluent_bundle.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

// The loaded bundles of some languages, and the languages whose file failed.
// Copies share the bundles, so the value is cheap to copy and compare.
class Translations {
public:
    void add(Language language, FluentBundle bundle);
    // Takes the bundle of `language` from `other` (nothing when it has none).
    void add_from(const Translations& other, Language language);
    // The language's file did not load: its texts are the English ones.
    void add_failure(Language language);

    // Whether the language was loaded or its load failed: nothing more to read.
    [[nodiscard]] bool holds(Language language) const;
    [[nodiscard]] bool loaded(Language language) const;

    // The translated text of `key`: the English text while `language` is not
    // loaded; the key itself when English has no such message either, or the
    // message has only attributes.
    [[nodiscard]] std::string text(Language language, std::string_view key) const;

    friend bool operator==(const Translations&, const Translations&) = default;

private:
    static constexpr std::size_t kLanguages = 6;
    std::array<std::shared_ptr<const FluentBundle>, kLanguages> bundles_{};
    std::array<bool, kLanguages> failed_{};
};

// `translations.text(language, key)`: a lookup, never a read.
[[nodiscard]] std::string tr(const Translations& translations, Language language, std::string_view key);

// "Failed to read en-US translation file" and its siblings.
[[nodiscard]] std::string_view translation_read_failure_message(Language language);

}  // namespace corvane
