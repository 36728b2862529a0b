#include "settings/translations.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "text/utf8.h"

namespace corvane {
namespace {

constexpr std::array<std::string_view, 6> kReadFailureMessages = {
    "Failed to read en-US translation file", "Failed to read pt-BR translation file",
    "Failed to read ES translation file",    "Failed to read FR translation file",
    "Failed to read CN translation file",    "Failed to read NL translation file",
};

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

std::filesystem::path translation_file(const std::filesystem::path& root, Language language) {
    return root / std::string(translation_folder(language)) / "qiv.ftl";
}

std::variant<FluentBundle, std::string> load_translation_file(Language language, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const int reason = errno;
        return fmt::format("{}: {}", file.string(), std::generic_category().message(reason));
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !is_valid_utf8(text)) return std::string(translation_read_failure_message(language));

    auto parsed = parse_fluent_resource(text);
    if (const auto* error = std::get_if<FluentParseError>(&parsed)) {
        return fmt::format("Could not parse the FTL file.\n{}:{}:{}: {}", file.string(), error->line, error->column,
                           error->reason);
    }
    FluentBundle bundle{std::string(translation_folder(language))};
    const auto duplicates = bundle.add_resource(std::move(std::get<FluentResource>(parsed)));
    if (!duplicates.empty()) {
        return fmt::format("Failed to add FTL resources to the bundle.\n{}: \"{}\" is defined more than once",
                           file.string(), duplicates.front());
    }
    return bundle;
}

std::variant<Translations, std::string> load_startup_translations(const std::filesystem::path& root,
                                                                  Language language) {
    Translations translations;
    for (const Language wanted : {Language::English, language}) {
        if (translations.loaded(wanted)) continue;
        auto loaded = load_translation_file(wanted, translation_file(root, wanted));
        if (auto* error = std::get_if<std::string>(&loaded)) return std::move(*error);
        translations.add(wanted, std::move(std::get<FluentBundle>(loaded)));
    }
    return translations;
}

}  // namespace corvane
