#include "settings/translations.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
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

void write_error_line(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

std::string_view translation_read_failure_message(Language language) {
    return kReadFailureMessages[index_of(language)];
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

TranslationCatalog::TranslationCatalog(std::filesystem::path root) : root_(std::move(root)) {}

TranslationCatalog::Slot& TranslationCatalog::slot(Language language) { return slots_[index_of(language)]; }

std::filesystem::path TranslationCatalog::file_of(Language language) const {
    return root_ / std::string(translation_folder(language)) / "qiv.ftl";
}

std::optional<std::string> TranslationCatalog::load(Language language) {
    Slot& s = slot(language);
    std::call_once(s.loaded, [&] {
        ++files_read_;
        auto loaded = load_translation_file(language, file_of(language));
        if (auto* bundle = std::get_if<FluentBundle>(&loaded)) {
            s.bundle.emplace(std::move(*bundle));
        } else {
            s.error = std::move(std::get<std::string>(loaded));
        }
    });
    if (s.bundle) return std::nullopt;
    return s.error;
}

std::string TranslationCatalog::text(Language language, std::string_view key) {
    if (auto error = load(language)) {
        std::call_once(slot(language).reported, [&] {
            write_error_line(*error);
            if (language != Language::English) write_error_line("Showing the English texts instead.");
        });
        if (language != Language::English) return text(Language::English, key);
        return std::string(key);
    }
    return slot(language).bundle->format_value(key).value_or(std::string(key));
}

namespace {
std::unique_ptr<TranslationCatalog>& process_catalog_slot() {
    static std::unique_ptr<TranslationCatalog> catalog = std::make_unique<TranslationCatalog>("./translations");
    return catalog;
}
TranslationCatalog& process_catalog() { return *process_catalog_slot(); }
}  // namespace

void reset_translations(std::filesystem::path root) {
    process_catalog_slot() = std::make_unique<TranslationCatalog>(std::move(root));
}

std::string tr(Language language, std::string_view key) { return process_catalog().text(language, key); }

std::optional<std::string> load_startup_language(Language language) {
    if (auto error = process_catalog().load(Language::English)) return error;
    return process_catalog().load(language);
}

}  // namespace corvane
