// Translation files and the per-language bundles behind `tr`.

#include "settings/translations.h"
#include "settings/translation_keys.h"

#include "support/temp_home.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedTranslations = fs::path(CORVANE_SOURCE_DIR) / "resources" / "translations";
const fs::path kFixtures = fs::path(CORVANE_FIXTURES_DIR) / "fluent";

// Puts `source` in place as the translation file of `language` under `root`.
void install(const fs::path& root, Language language, const fs::path& source) {
    const fs::path folder = root / std::string(translation_folder(language));
    fs::create_directories(folder);
    fs::copy_file(source, folder / "qiv.ftl", fs::copy_options::overwrite_existing);
}

TEST(Translations, EveryLanguageDefinesEveryKeyTheProgramAsksFor) {
    const auto& keys = translation_keys();
    // Interface keys, 69 theme tags, 56 family tags and 150 variation names.
    EXPECT_EQ(keys.size(), 86u + 69u + 56u + 150u);
    for (Language language : all_values<Language>()) {
        SCOPED_TRACE(std::string(translation_folder(language)));
        auto loaded = load_translation_file(
            language, kShippedTranslations / std::string(translation_folder(language)) / "qiv.ftl");
        ASSERT_TRUE(std::holds_alternative<FluentBundle>(loaded)) << std::get<std::string>(loaded);
        const auto& bundle = std::get<FluentBundle>(loaded);
        for (std::string_view key : keys) {
            std::vector<std::string> errors;
            const auto text = bundle.format_value(key, &errors);
            EXPECT_TRUE(text && !text->empty()) << "missing key " << key;
            EXPECT_TRUE(errors.empty()) << "formatting errors in " << key;
        }
    }
}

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

TEST(Translations, LookupShowsTheKeyWhenThereIsNoValue) {
    testing::TempHome home;
    install(home.work() / "translations", Language::English, kFixtures / "attributes_only.ftl");
    TranslationCatalog catalog(home.work() / "translations");
    EXPECT_EQ(catalog.text(Language::English, "use_search"), "Use the search.");
    EXPECT_EQ(catalog.text(Language::English, "menu"), "menu");  // attributes only
    EXPECT_EQ(catalog.text(Language::English, "not_translated_yet"), "not_translated_yet");
}

TEST(Translations, FileIsReadOnceAndKept) {
    testing::TempHome home;
    install(home.work() / "translations", Language::English, kFixtures / "attributes_only.ftl");
    TranslationCatalog catalog(home.work() / "translations");
    EXPECT_EQ(catalog.text(Language::English, "use_search"), "Use the search.");
    fs::remove_all(home.work() / "translations");
    EXPECT_EQ(catalog.text(Language::English, "use_search"), "Use the search.");
    EXPECT_EQ(catalog.files_read(), 1);
}

TEST(Translations, ConcurrentFirstUseLoadsOnce) {
    TranslationCatalog catalog(kShippedTranslations);
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = catalog.text(Language::French, "knight"); });
    for (auto& thread : threads) thread.join();
    for (const auto& result : results) EXPECT_EQ(result, "C");
    EXPECT_EQ(catalog.files_read(), 1);
}

TEST(Translations, LanguageThatFailsLaterFallsBackToEnglishWithOneMessage) {
    testing::TempHome home;
    const fs::path root = home.work() / "translations";
    install(root, Language::English, kFixtures / "attributes_only.ftl");
    install(root, Language::French, kFixtures / "syntax_error.ftl");
    TranslationCatalog catalog(root);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(catalog.text(Language::Dutch, "use_search"), "Use the search.");  // file missing
    EXPECT_EQ(catalog.text(Language::Dutch, "absent"), "absent");
    EXPECT_EQ(catalog.text(Language::French, "use_search"), "Use the search.");  // file broken
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("nl/qiv.ftl"), std::string::npos) << reported;
    EXPECT_NE(reported.find("No such file or directory"), std::string::npos) << reported;
    EXPECT_NE(reported.find("Could not parse the FTL file."), std::string::npos) << reported;
    EXPECT_EQ(reported.find("nl/qiv.ftl"), reported.rfind("nl/qiv.ftl")) << "reported twice: " << reported;
}

TEST(Translations, BrokenEnglishLoadedLaterShowsKeys) {
    testing::TempHome home;
    TranslationCatalog catalog(home.work() / "translations");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(catalog.text(Language::Spanish, "use_search"), "use_search");
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
}

TEST(Translations, ProcessWideLookupReadsTheWorkingDirectory) {
    testing::TempHome home;
    fs::copy(kShippedTranslations, home.work() / "translations", fs::copy_options::recursive);
    reset_translations();
    ASSERT_EQ(load_startup_language(Language::Dutch), std::nullopt);
    EXPECT_EQ(tr(Language::English, "knight"), "N");
    EXPECT_EQ(tr(Language::English, "rating"), "Rating: ");  // the view appends the number
    EXPECT_EQ(tr(Language::Dutch, "bishop"), "L");
    EXPECT_EQ(tr(Language::Chinese, "Sicilian_Defense"), "西西里防御");
    EXPECT_EQ(tr(Language::English, "no_such_key"), "no_such_key");
    reset_translations();
}

TEST(Translations, StartUpGetsTheReason) {
    testing::TempHome home;
    const fs::path root = home.work() / "translations";
    install(root, Language::English, kShippedTranslations / "en-US" / "qiv.ftl");
    TranslationCatalog missing(root);
    EXPECT_THAT(missing.load(Language::Dutch).value_or(""),
                ::testing::HasSubstr("nl/qiv.ftl: No such file or directory"));

    const std::pair<const char*, const char*> cases[] = {
        {"syntax_error.ftl", "Could not parse the FTL file."},
        {"duplicate_id.ftl", "Failed to add FTL resources to the bundle."},
        {"not_utf8.ftl", "Failed to read NL translation file"},
    };
    for (const auto& [fixture, message] : cases) {
        SCOPED_TRACE(fixture);
        install(root, Language::Dutch, kFixtures / fixture);
        TranslationCatalog catalog(root);
        EXPECT_THAT(catalog.load(Language::Dutch).value_or(""), ::testing::HasSubstr(message));
    }
}

TEST(Translations, StartUpNeedsEnglishToo) {
    testing::TempHome home;
    install(home.work() / "translations", Language::Dutch, kShippedTranslations / "nl" / "qiv.ftl");
    reset_translations();
    EXPECT_THAT(load_startup_language(Language::Dutch).value_or(""),
                ::testing::HasSubstr("en-US/qiv.ftl: No such file or directory"));
    reset_translations();
}

}  // namespace
}  // namespace corvane
