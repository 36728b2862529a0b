// Translation files and the loaded translations `tr` looks texts up in.

#include <gtest/gtest.h>

#include "io/settings/translation_file.h"
#include "settings/translations.h"
#include "settings/translation_keys.h"

#include "support/temp_home.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The shipped files are read where they lie in the source tree. Tests that need a file changed or
// missing copy into a temporary home instead.
const fs::path kShippedTranslations = fs::path(CORVANE_SOURCE_DIR) / "resources" / "translations";
// Deliberately odd files: one with attributes only, plus ones with a syntax error, a duplicate id
// and bytes that are not UTF-8.
const fs::path kFixtures = fs::path(CORVANE_FIXTURES_DIR) / "fluent";

// Puts `source` in place as the translation file of `language` under `root`.
void install(const fs::path& root, Language language, const fs::path& source) {
    // The folder name comes from `translation_folder`, and the file is always named qiv.ftl.
    // Overwriting lets one test swap several fixtures in at the same path.
    const fs::path folder = root / std::string(translation_folder(language));
    fs::create_directories(folder);
    fs::copy_file(source, folder / "qiv.ftl", fs::copy_options::overwrite_existing);
}

TEST(Translations, EveryLanguageDefinesEveryKeyTheProgramAsksFor) {
    const auto& keys = translation_keys();
    // Interface keys, 69 theme tags, 56 family tags and 150 variation names.
    EXPECT_EQ(keys.size(), 104u + 69u + 56u + 150u);
    // The ASSERT leaves the whole test on the first file that fails to load, after printing the
    // loader's reason from the string alternative.
    for (Language language : all_values<Language>()) {
        SCOPED_TRACE(std::string(translation_folder(language)));
        auto loaded = load_translation_file(
            language, kShippedTranslations / std::string(translation_folder(language)) / "qiv.ftl");
        ASSERT_TRUE(std::holds_alternative<FluentBundle>(loaded)) << std::get<std::string>(loaded);
        const auto& bundle = std::get<FluentBundle>(loaded);
        for (std::string_view key : keys) {
            std::vector<std::string> errors;
            const auto text = bundle.format_value(key, &errors);
            // An absent value and an empty one both count as missing.
            EXPECT_TRUE(text && !text->empty()) << "missing key " << key;
            EXPECT_TRUE(errors.empty()) << "formatting errors in " << key;
        }
    }
}

// The letters go into a set, so five entries means no two pieces share a letter in that language.
// A missing letter counts as "".
TEST(Translations, PieceLettersAreSanInEnglishAndDistinctEverywhere) {
    const char* pieces[] = {"knight", "bishop", "rook", "queen", "king"};
    for (Language language : all_values<Language>()) {
        auto loaded = load_translation_file(
            language, kShippedTranslations / std::string(translation_folder(language)) / "qiv.ftl");
        ASSERT_TRUE(std::holds_alternative<FluentBundle>(loaded));
        std::set<std::string> letters;
        for (const char* piece : pieces)
            letters.insert(std::get<FluentBundle>(loaded).format_value(piece).value_or(""));
        EXPECT_EQ(letters.size(), 5u) << translation_folder(language);
        if (language == Language::English) {
            EXPECT_EQ(letters, (std::set<std::string>{"N", "B", "R", "Q", "K"}));
        }
    }
}

// The translations of `languages` read from `root`; a file that fails is left out.
Translations loaded_from(const fs::path& root, std::initializer_list<Language> languages) {
    // Unlike `add_failure`, a file that fails to load here leaves no trace, so `holds` stays false
    // for its language.
    Translations translations;
    for (const Language language : languages) {
        auto loaded = load_translation_file(language, translation_file(root, language));
        if (auto* bundle = std::get_if<FluentBundle>(&loaded)) translations.add(language, std::move(*bundle));
    }
    return translations;
}

// `tr` returns the key itself both for a message that has attributes but no value ("menu") and for
// a key that is absent.
TEST(Translations, LookupShowsTheKeyWhenThereIsNoValue) {
    testing::TempHome home;
    install(home.work() / "translations", Language::English, kFixtures / "attributes_only.ftl");
    const Translations translations = loaded_from(home.work() / "translations", {Language::English});
    EXPECT_EQ(tr(translations, Language::English, "use_search"), "Use the search.");
    EXPECT_EQ(tr(translations, Language::English, "menu"), "menu");  // attributes only
    EXPECT_EQ(tr(translations, Language::English, "not_translated_yet"), "not_translated_yet");
}

// The files are removed after loading, so the later lookups can succeed only from bundles already
// held in memory, in both the original and the copy.
TEST(Translations, LoadedValueReadsNothingMore) {
    testing::TempHome home;
    install(home.work() / "translations", Language::English, kFixtures / "attributes_only.ftl");
    const Translations translations = loaded_from(home.work() / "translations", {Language::English});
    fs::remove_all(home.work() / "translations");
    EXPECT_EQ(tr(translations, Language::English, "use_search"), "Use the search.");
    const Translations copy = translations;
    EXPECT_EQ(copy, translations);  // copies share the bundles
    EXPECT_EQ(tr(copy, Language::English, "use_search"), "Use the search.");
}

// Eight threads look up the same French value at once. Each writes only its own slot `i`, captured
// by value, so the results need no lock. Every slot must read "C".
TEST(Translations, ConcurrentLookupsOfOneValueAgree) {
    const Translations translations = loaded_from(kShippedTranslations, {Language::English, Language::French});
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = tr(translations, Language::French, "knight"); });
    for (auto& thread : threads) thread.join();
    for (const auto& result : results) EXPECT_EQ(result, "C");
}

// English stands in both for a language never added (Dutch) and for one marked failed (French). A
// failed language is held but not loaded, and a key English lacks still shows as the key.
TEST(Translations, LanguageNotLoadedOrFailedShowsEnglish) {
    testing::TempHome home;
    install(home.work() / "translations", Language::English, kFixtures / "attributes_only.ftl");
    Translations translations = loaded_from(home.work() / "translations", {Language::English});
    translations.add_failure(Language::French);
    EXPECT_EQ(tr(translations, Language::Dutch, "use_search"), "Use the search.");  // not loaded
    EXPECT_EQ(tr(translations, Language::Dutch, "absent"), "absent");
    EXPECT_EQ(tr(translations, Language::French, "use_search"), "Use the search.");  // failed
    EXPECT_TRUE(translations.holds(Language::French));
    EXPECT_FALSE(translations.loaded(Language::French));
    EXPECT_FALSE(translations.holds(Language::Dutch));
}

// With nothing loaded, not even English, every lookup shows its key.
TEST(Translations, NothingLoadedShowsKeys) {
    EXPECT_EQ(tr(Translations{}, Language::Spanish, "use_search"), "use_search");
}

// Start-up succeeds only with English and the configured language both loaded.
TEST(Translations, StartUpLoadsEnglishAndTheConfiguredLanguage) {
    auto loaded = load_startup_translations(kShippedTranslations, Language::Dutch);
    ASSERT_TRUE(std::holds_alternative<Translations>(loaded)) << std::get<std::string>(loaded);
    const Translations& translations = std::get<Translations>(loaded);
    EXPECT_EQ(tr(translations, Language::English, "knight"), "N");
    EXPECT_EQ(tr(translations, Language::English, "rating"), "Rating: ");  // the view appends the number
    EXPECT_EQ(tr(translations, Language::Dutch, "bishop"), "L");
    EXPECT_EQ(tr(translations, Language::English, "no_such_key"), "no_such_key");
    EXPECT_FALSE(translations.holds(Language::Chinese));  // read when first used
}

TEST(Translations, StartUpGetsTheReason) {
    testing::TempHome home;
    const fs::path root = home.work() / "translations";
    install(root, Language::English, kShippedTranslations / "en-US" / "qiv.ftl");
    // The Dutch file is absent, so the reason carries the file's path and the system's error text.
    auto missing = load_startup_translations(root, Language::Dutch);
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_THAT(std::get<std::string>(missing), ::testing::HasSubstr("nl/qiv.ftl: No such file or directory"));

    const std::pair<const char*, const char*> cases[] = {
        {"syntax_error.ftl", "Could not parse the FTL file."},
        {"duplicate_id.ftl", "Failed to add FTL resources to the bundle."},
        {"not_utf8.ftl", "Failed to read NL translation file"},
    };
    // Each fixture replaces the Dutch file in turn while English stays valid, so the reason
    // returned belongs to the Dutch file alone.
    for (const auto& [fixture, message] : cases) {
        SCOPED_TRACE(fixture);
        install(root, Language::Dutch, kFixtures / fixture);
        auto loaded = load_startup_translations(root, Language::Dutch);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_THAT(std::get<std::string>(loaded), ::testing::HasSubstr(message));
    }
}

// The configured language alone is not enough: without the English file, start-up fails and names
// the English path.
TEST(Translations, StartUpNeedsEnglishToo) {
    testing::TempHome home;
    install(home.work() / "translations", Language::Dutch, kShippedTranslations / "nl" / "qiv.ftl");
    auto loaded = load_startup_translations(home.work() / "translations", Language::Dutch);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_THAT(std::get<std::string>(loaded), ::testing::HasSubstr("en-US/qiv.ftl: No such file or directory"));
}

}  // namespace
}  // namespace corvane
