#pragma once
// Translated interface texts: one Fluent bundle per language, read from
// "./translations/<folder>/qiv.ftl" the first time the language is used and
// kept for the life of the process. Safe on any thread.
//
// Two ways to load a language:
// - at start-up (`load_startup_language`): English and the configured
//   language must load, or start-up gets the reason and stops;
// - later, on first use by `tr`: a file that is missing or broken is reported
//   on standard error once and that language shows the English texts
//   (English itself then shows the keys), so a running program never stops.

#include "settings/settings_enums.h"
#include "text/fluent_bundle.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace corvane {

// The translated text of `key`: the key itself when the language has no such
// message or the message has only attributes. Loads the language on first use.
[[nodiscard]] std::string tr(Language language, std::string_view key);

// Loads English (needed by every language: the fallback texts and the English
// move list) and `language`; the reason when either fails. The program's
// start-up prints it and stops.
[[nodiscard]] std::optional<std::string> load_startup_language(Language language);

// Forgets every language `tr` has loaded (or failed to load), so the next use
// reads the files again from the current working directory. For tests that
// change the working directory; not safe while other threads translate.
void reset_translations(std::filesystem::path root = "./translations");

// "Failed to read en-US translation file" and its siblings.
[[nodiscard]] std::string_view translation_read_failure_message(Language language);

// Reads and parses one translation file into a bundle for `language`; the
// message to show on failure (open error, not UTF-8, syntax error, an id
// defined twice). Never stops the process.
[[nodiscard]] std::variant<FluentBundle, std::string> load_translation_file(Language language,
                                                                            const std::filesystem::path& file);

// The six bundles of one translations folder. `tr` uses one catalogue on
// "./translations"; tests make their own.
class TranslationCatalog {
public:
    explicit TranslationCatalog(std::filesystem::path root);
    TranslationCatalog(const TranslationCatalog&) = delete;
    TranslationCatalog& operator=(const TranslationCatalog&) = delete;

    // See `tr`: lazy load, English fallback, never stops.
    [[nodiscard]] std::string text(Language language, std::string_view key);

    // Loads the language once; the failure message, or nothing when loaded.
    // A failure is kept: later calls return it without reading again.
    [[nodiscard]] std::optional<std::string> load(Language language);

    // The file of a language: <root>/<folder>/qiv.ftl.
    [[nodiscard]] std::filesystem::path file_of(Language language) const;

    // How many translation files this catalogue has read.
    [[nodiscard]] int files_read() const { return files_read_.load(); }

private:
    struct Slot {
        std::once_flag loaded;
        std::once_flag reported;
        std::optional<FluentBundle> bundle;
        std::string error;
    };
    static constexpr std::size_t kLanguages = 6;

    [[nodiscard]] Slot& slot(Language language);

    std::filesystem::path root_;
    std::array<Slot, kLanguages> slots_;
    std::atomic<int> files_read_{0};
};

}  // namespace corvane
