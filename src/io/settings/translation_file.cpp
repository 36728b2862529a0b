/*
 * Turns a language's qiv.ftl under a translations root into a FluentBundle and reports each
 * failure as a message string instead of throwing. load_translation_file reads the raw bytes,
 * checks that they are UTF-8, parses them and adds the resource to a bundle named after the
 * language's folder. load_startup_translations calls it for English first and then for the chosen
 * language, and stops at the first failure.
 */
#include "io/settings/translation_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "text/utf8.h"

namespace corvane {

std::filesystem::path translation_file(const std::filesystem::path& root, Language language) {
    return root / std::string(translation_folder(language)) / "qiv.ftl";
}

std::variant<FluentBundle, std::string> load_translation_file(Language language, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // errno is saved at once, before fmt::format or building the string can change it.
        const int reason = errno;
        return fmt::format("{}: {}", file.string(), std::generic_category().message(reason));
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read error and invalid UTF-8 both give the language's own read-failure text, which does
    // not name the file.
    if (in.bad() || !is_valid_utf8(text)) return std::string(translation_read_failure_message(language));

    auto parsed = parse_fluent_resource(text);
    if (const auto* error = std::get_if<FluentParseError>(&parsed)) {
        return fmt::format("Could not parse the FTL file.\n{}:{}:{}: {}", file.string(), error->line, error->column,
                           error->reason);
    }
    FluentBundle bundle{std::string(translation_folder(language))};
    const auto duplicates = bundle.add_resource(std::move(std::get<FluentResource>(parsed)));
    // Only the first duplicated id is named in the message.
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
        // When the chosen language is English, the second pass finds it already loaded and does
        // not read the file twice.
        if (translations.loaded(wanted)) continue;
        auto loaded = load_translation_file(wanted, translation_file(root, wanted));
        if (auto* error = std::get_if<std::string>(&loaded)) return std::move(*error);
        translations.add(wanted, std::move(std::get<FluentBundle>(loaded)));
    }
    return translations;
}

}  // namespace corvane
