/*
 * Tests the App side of the engine download without a network. Starting it checks the host and a
 * 64-hex-digit digest, resets the progress fields, and returns one DownloadEngine work item, or
 * records a translated error instead. Progress and Failed messages fill the download fields.
 * Finished and AlreadyPresent make the stored file the configured engine in settings, launch data
 * and the integrity check, and return a settings write.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "core/app.h"
#include "core/task.h"
#include "settings/translations.h"
#include "update/engine/engine_download_update.h"

namespace corvane {
namespace {

// The trailing slash is deliberate: the expected job URL has a single slash before the engine
// path.
constexpr const char* kHost = "https://downloads.example.org/";
// Only the length (64) and the hex character set matter to the start check.
const std::string kDigest(64, 'a');

// Pre-fills every progress field with leftovers, so each test can see that a start resets them. An
// environment can be supplied for tests that need file lookups.
App downloading_app(std::shared_ptr<testing::FakeEnvironment> environment = nullptr) {
    App app = environment ? testing::boot_state_app(environment) : testing::boot_state_app();
    // Leftovers of an earlier attempt that a new start must clear.
    app.engine_download.engine_download_error = "an earlier failure";
    app.engine_download.engine_download_bytes = 10;
    app.engine_download.engine_download_total = 20;
    app.engine_download.engine_download_percent = 50.0f;
    app.engine_download.engine_download_speed = 3.0f;
    return app;
}

TEST(EngineDownloadStart, StartsOneDownloadOfThePinnedEngine) {
    testing::SourceTranslations translations;
    App app = downloading_app();
    // The job's failure texts are the translations for the app's current language, so the worker
    // can report them without the locale.
    const EngineDownloadJob job{"bin/sf18_linux", "https://downloads.example.org/downloads/stockfish_linux", kDigest,
                                tr(app.locale.translations, app.locale.language, "engine_download_verification_failed"),
                                tr(app.locale.translations, app.locale.language, "engine_download_bad_status")};
    EXPECT_EQ(start_engine_download(app, kHost, kDigest), Task::work(work::DownloadEngine{job}));
    EXPECT_TRUE(app.engine_download.engine_downloading);
    EXPECT_FALSE(app.engine_download.engine_download_error.has_value());
    EXPECT_EQ(app.engine_download.engine_download_bytes, 0u);
    EXPECT_EQ(app.engine_download.engine_download_total, 0u);
    EXPECT_EQ(app.engine_download.engine_download_percent, 0.0f);
    EXPECT_EQ(app.engine_download.engine_download_speed, 0.0f);

    // A marker value: a second start while a download runs must leave the state exactly as it was
    // and return no task.
    app.engine_download.engine_download_bytes = 99;
    EXPECT_EQ(start_engine_download(app, kHost, kDigest), Task::none()) << "a second start while one runs";
    EXPECT_EQ(app.engine_download.engine_download_bytes, 99u);
    EXPECT_TRUE(app.engine_download.engine_downloading);
}

TEST(EngineDownloadStart, WithoutAHostOrADigestItFailsAtOnceAndSaysWhy) {
    testing::SourceTranslations translations;
    struct Case {
        const char* rule;
        std::string host;
        std::string digest;
        const char* key;
    };
    // The digest must be exactly 64 hex characters. Cutting one character or putting in a 'g'
    // fails just like an empty digest.
    const Case cases[] = {
        {"no host", "", kDigest, "engine_download_no_host"},
        {"no digest", kHost, "", "engine_download_no_checksum"},
        {"a digest one digit short", kHost, kDigest.substr(1), "engine_download_no_checksum"},
        {"a digest with a non-hex digit", kHost, "g" + kDigest.substr(1), "engine_download_no_checksum"},
    };
    for (const auto& c : cases) {
        App app = downloading_app();
        EXPECT_EQ(start_engine_download(app, c.host, c.digest), Task::none()) << c.rule;
        EXPECT_FALSE(app.engine_download.engine_downloading) << c.rule;
        ASSERT_TRUE(app.engine_download.engine_download_error.has_value()) << c.rule;
        // The stored error is the translated text for the key, and the next check makes sure that
        // text differs from the key itself.
        EXPECT_EQ(*app.engine_download.engine_download_error, tr(app.locale.translations, app.locale.language, c.key))
            << c.rule;
        EXPECT_NE(*app.engine_download.engine_download_error, c.key) << c.rule << ": a real text, not the key";
        EXPECT_EQ(app.engine_download.engine_download_bytes, 0u) << c.rule;
    }
}

TEST(EngineDownloadMessages, ProgressAndFailureReachTheScreen) {
    App app = downloading_app();
    app.engine_download.engine_downloading = true;
    // The Progress fields are percent, speed, bytes and total, copied as they are. A percent of
    // 250 with a total of 1 is kept, not clamped, and downloading stays true.
    EXPECT_EQ(app.update(msg::EngineDownload{engine_download::Progress{250.0f, 1.5f, 2500, 1}}), Task::none());
    EXPECT_EQ(app.engine_download.engine_download_percent, 250.0f);
    EXPECT_EQ(app.engine_download.engine_download_speed, 1.5f);
    EXPECT_EQ(app.engine_download.engine_download_bytes, 2500u);
    EXPECT_EQ(app.engine_download.engine_download_total, 1u);
    EXPECT_TRUE(app.engine_download.engine_downloading);

    // Failed ends the download and stores the worker's text unchanged.
    EXPECT_EQ(app.update(msg::EngineDownload{engine_download::Failed{"timeout"}}), Task::none());
    EXPECT_FALSE(app.engine_download.engine_downloading);
    EXPECT_EQ(app.engine_download.engine_download_error, "timeout");
}

TEST(EngineDownloadMessages, AnInstalledEngineBecomesTheConfiguredOne) {
    // Both ends are handled the same way: the fresh install and the already present file each make
    // the path the configured engine.
    const EngineDownloadMessage ends[] = {engine_download::Finished{"bin/sf18_linux"},
                                          engine_download::AlreadyPresent{"bin/sf18_linux"}};
    for (const auto& end : ends) {
        auto environment = std::make_shared<testing::FakeEnvironment>();
        // The fake environment must know the file, or the engine file would not count as found.
        environment->files.insert("bin/sf18_linux");
        App app = downloading_app(environment);
        app.engine_download.engine_downloading = true;
        SettingsChange change;
        change.engine_path = std::optional<std::string>("bin/sf18_linux");
        // The expected Task writes only the engine_path setting and then prints the verification
        // line, in that order.
        Task expected = Task::of(effect::WriteSettings{change});
        expected.then(Task::print("Engine configuration pipeline verified. Verified path: bin/sf18_linux"));

        EXPECT_EQ(app.update(msg::EngineDownload{end}), expected) << end.index();
        EXPECT_FALSE(app.engine_download.engine_downloading);
        EXPECT_EQ(app.engine_download.engine_download_percent, 100.0f);
        EXPECT_EQ(app.settings_tab.engine_path, "bin/sf18_linux");
        EXPECT_EQ(app.settings_tab.applied.engine_path, "bin/sf18_linux");
        EXPECT_EQ(app.engine.engine_launch.engine_path, "bin/sf18_linux");
        EXPECT_TRUE(app.engine.engine_file_found) << "the integrity screen gives way to the application";
        EXPECT_TRUE(app.engine.engine_stopped) << "the engine is not started by the download";
    }
}

TEST(EngineDownloadMessages, APathThatIsNotUtf8IsStoredWithReplacements) {
    App app = downloading_app();
    app.update(msg::EngineDownload{engine_download::Finished{"bin/sf\xff"}});
    // The 0xFF byte is not valid UTF-8, so it is replaced with U+FFFD (EF BF BD) before the path
    // is stored anywhere.
    EXPECT_EQ(app.settings_tab.engine_path, "bin/sf\xEF\xBF\xBD");
    EXPECT_EQ(app.engine.engine_launch.engine_path, "bin/sf\xEF\xBF\xBD");
}

}  // namespace
}  // namespace corvane
