/*
 * Keeps one shared, read-only Fluent bundle and one failure flag per language, in fixed slots
 * indexed by the Language value, and answers text lookups by falling back to English and then to
 * the key itself.
 */
#include "settings/translations.h"

namespace corvane {
namespace {

constexpr std::array<std::string_view, 6> kReadFailureMessages = {
    "Failed to read en-US translation file", "Failed to read pt-BR translation file",
    "Failed to read ES translation file",    "Failed to read FR translation file",
    "Failed to read CN translation file",    "Failed to read NL translation file",
};

// A value past the six slots maps to slot 0, so it reads and overwrites that slot's bundle and
// flag.
std::size_t index_of(Language language) {
    const auto index = static_cast<std::size_t>(language);
    return index < kReadFailureMessages.size() ? index : 0;
}

}  // namespace

void Translations::add(Language language, FluentBundle bundle) {
    bundles_[index_of(language)] = std::make_shared<const FluentBundle>(std::move(bundle));
    failed_[index_of(language)] = false;
}

void Translations::add_failure(Language language) {
    bundles_[index_of(language)].reset();
    failed_[index_of(language)] = true;
}

// Copies only the shared pointer, so both values share one bundle; the other value's failure flag
// is not taken.
void Translations::add_from(const Translations& other, Language language) {
    if (const auto& bundle = other.bundles_[index_of(language)]) {
        bundles_[index_of(language)] = bundle;
        failed_[index_of(language)] = false;
    }
}

bool Translations::holds(Language language) const {
    return loaded(language) || failed_[index_of(language)];
}

bool Translations::loaded(Language language) const { return bundles_[index_of(language)] != nullptr; }

std::string Translations::text(Language language, std::string_view key) const {
    const auto& bundle = bundles_[index_of(language)];
    // A loaded bundle without the key gives the key, not the English text; only an unloaded
    // language falls back to English, and an unloaded English gives the key.
    if (bundle) return bundle->format_value(key).value_or(std::string(key));
    if (language != Language::English) return text(Language::English, key);
    return std::string(key);
}

std::string tr(const Translations& translations, Language language, std::string_view key) {
    return translations.text(language, key);
}

std::string_view translation_read_failure_message(Language language) {
    return kReadFailureMessages[index_of(language)];
}

}  // namespace corvane
