/*
 * Tests the settings file layer against a temporary home, where every path resolves under
 * home/.local/share/Corvane. The tests cover the first load writing a default file that must match
 * a fixture byte for byte, replacing saves with owner-only mode, read-modify-write updates,
 * setting aside a rejected file, and failures when the folder or file cannot be used. They also
 * check where the token goes between the file and the secret store, concurrent updates, and the
 * process-wide cached value. FakeSecretStore can be switched off to force the file fallback.
 * mode_of and folder_entries check permissions and that no stray file is left.
 */
#include <gtest/gtest.h>

#include "io/settings/settings_file.h"

#include <sys/stat.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "io/settings/secret_store.h"
#include "support/files.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using testing::read_file;
using testing::write_file;

// Masks with 07777 so only permission bits remain and the file-type bits are dropped, letting
// tests compare against 0600. A failed stat records a test failure and returns 0 from the zeroed
// struct.
unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sorting makes the result comparable with a fixed vector, so a one-element expectation proves
// nothing else, such as a leftover temporary, sits beside settings.json.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An in-memory secret service that can be switched off.
class FakeSecretStore final : public SecretStore {
public:
    // When false, both calls report that there is no store: read gives nullopt and write gives
    // false.
    bool answers = true;
    // Keyed by the settings file path as a string, so tests look up file_.string().
    std::map<std::string, std::string> tokens;

    // Keeps "no store" (nullopt) apart from "store without a token" (an empty string for a missing
    // key).
    std::optional<std::string> read_lichess_token(std::string_view settings_file) override {
        if (!answers) return std::nullopt;
        const auto it = tokens.find(std::string(settings_file));
        return it == tokens.end() ? std::string() : it->second;
    }
    bool write_lichess_token(std::string_view settings_file, std::string_view token) override {
        if (!answers) return false;
        // An empty token erases the entry, which is how clearing the token leaves the map empty.
        if (token.empty())
            tokens.erase(std::string(settings_file));
        else
            tokens[std::string(settings_file)] = std::string(token);
        return true;
    }
};

class SettingsFileTest : public ::testing::Test {
protected:
    testing::TempHome home_;
    FakeSecretStore secrets_;
    // Relies on declaration order: home_ is built before folder_, and folder_ before file_.
    fs::path folder_ = home_.home() / ".local" / "share" / "Corvane";
    fs::path file_ = folder_ / "settings.json";
};

TEST_F(SettingsFileTest, FirstLoadWritesTheGoldenDefaultFile) {
    // With no store the token stays in the file, so the written text can match the fixture.
    secrets_.answers = false;
    const TessarollConfig loaded = TessarollConfig::load(secrets_);
    EXPECT_EQ(loaded, TessarollConfig::defaults(folder_));
    EXPECT_EQ(settings_file_path(), file_);

    std::string written = read_file(file_);
    const std::string home_text = home_.home().string();
    const std::size_t at = written.find(home_text);
    ASSERT_NE(at, std::string::npos);
    // The default folder embeds the temporary home, which differs on every run, so its first
    // occurrence is swapped for $HOME as the fixture spells it.
    written.replace(at, home_text.size(), "$HOME");
    EXPECT_EQ(written, read_file(fs::path(CORVANE_FIXTURES_DIR) / "settings" / "default_settings.json"));
    EXPECT_EQ(mode_of(file_), 0600u);
    EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsFileTest, SaveReplacesAtomicallyWithOwnerOnlyMode) {
    // The old file starts at 0644 to show that a save sets 0600 rather than keeping the old mode.
    write_file(file_, "old");
    ::chmod(file_.c_str(), 0644);
    TessarollConfig config;
    config.export_pgs = 12;
    // An empty optional means success, hence ASSERT_FALSE.
    ASSERT_FALSE(write_settings_file(config, secrets_));
    EXPECT_EQ(mode_of(file_), 0600u);
    EXPECT_EQ(read_file(file_), config_to_json(config));
    EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"settings.json"});  // no temporary left
}

TEST_F(SettingsFileTest, UpdateChangesOnlyItsOwnKeysAndDropsUnknownOnes) {
    TessarollConfig stored;
    stored.engine_path = "/usr/games/stockfish";
    stored.board_theme = BoardTheme::Enby;
    stored.last_opening_side = std::nullopt;
    std::string text = config_to_json(stored);
    // Position 1 is just past the opening brace, so an unknown key leads the object. The update
    // must read past it, and its rewrite drops it.
    text.insert(1, "\n  \"foo\": 1,");
    write_file(file_, text);

    ASSERT_FALSE(update_settings_file(
        [](TessarollConfig& config) {
            config.window_width = 1200.0f;
            config.maximized = true;
        },
        secrets_));
    TessarollConfig expected = stored;
    expected.window_width = 1200.0f;
    expected.maximized = true;
    // Keys the lambda did not touch, including the null last_opening_side, come through unchanged.
    EXPECT_EQ(TessarollConfig::load(secrets_), expected);
    EXPECT_EQ(read_file(file_).find("foo"), std::string::npos);
}

TEST_F(SettingsFileTest, RejectedFileIsKeptAsideOnceAndLeftInPlace) {
    const std::string bad = "{\"piece_theme\": \"cburnett\", \"lichess_api_token\": \"lip_HIDDEN\"}";
    write_file(file_, bad);

    EXPECT_EQ(TessarollConfig::load(secrets_), TessarollConfig::defaults(folder_));
    // A second load after the first still reports Rejected and falls back to defaults.
    const SettingsLoad again = load_settings_file(secrets_);
    // The reason must name the copy but never echo the token value.
    const std::string messages = again.reason;

    EXPECT_EQ(again.config, TessarollConfig::defaults(folder_));
    EXPECT_EQ(again.problem, SettingsProblem::Rejected);
    EXPECT_EQ(read_file(file_), bad);  // untouched by the loads
    fs::path copy = file_;
    copy += ".rejected";
    EXPECT_EQ(read_file(copy), bad);
    // The copy can hold a token, hence owner-only mode.
    EXPECT_EQ(mode_of(copy), 0600u);
    EXPECT_NE(messages.find("settings.json.rejected"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("HIDDEN"), std::string::npos) << messages;

    // A writer then replaces the file, defaults plus its own keys; the copy stays.
    ASSERT_FALSE(update_settings_file([](TessarollConfig& config) { config.maximized = true; }, secrets_));
    TessarollConfig expected = TessarollConfig::defaults(folder_);
    expected.maximized = true;
    EXPECT_EQ(TessarollConfig::load(secrets_), expected);
    // The writer's replacement leaves the earlier copy unchanged.
    EXPECT_EQ(read_file(copy), bad);
}

TEST_F(SettingsFileTest, EmptyFileIsRejectedAndKept) {
    // An empty file gets the same handling: defaults, and the file left as it is.
    write_file(file_, "");
    EXPECT_EQ(TessarollConfig::load(secrets_), TessarollConfig::defaults(folder_));
    EXPECT_EQ(read_file(file_), "");
}

TEST_F(SettingsFileTest, UnwritableDataFolderGivesDefaultsAndAnError) {
    // A plain file where the data folder should be: nothing can be created in
    // it, whatever the user's rights.
    fs::create_directories(folder_.parent_path());
    // A regular file now occupies the folder path.
    write_file(folder_, "not a folder");
    EXPECT_EQ(TessarollConfig::load(secrets_), TessarollConfig::defaults(folder_));
    const std::optional<SettingsError> error = write_settings_file(TessarollConfig{}, secrets_);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, SettingsWriteFailure::CannotCreate);
    // An update fails here too (a set optional), and the blocking file keeps its text.
    EXPECT_TRUE(update_settings_file([](TessarollConfig&) {}, secrets_));
    EXPECT_EQ(read_file(folder_), "not a folder");
}

TEST_F(SettingsFileTest, UnreadableFileIsNeitherUsedNorOverwrittenByALoad) {
    // A non-empty folder named settings.json cannot be read as text or replaced by a rename.
    fs::create_directories(file_ / "inside");  // a folder cannot be read as text
    EXPECT_EQ(TessarollConfig::load(secrets_), TessarollConfig::defaults(folder_));
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));

    const auto error = write_settings_file(TessarollConfig{}, secrets_);  // rename over a folder fails
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, SettingsWriteFailure::CannotWrite);
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    // The temporary made for the failed write is gone.
    EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"settings.json"});  // temporary removed
}

TEST_F(SettingsFileTest, TokenLivesInTheSecretStoreWhenOneAnswers) {
    TessarollConfig config;
    config.lichess_api_token = "lip_abc";
    ASSERT_FALSE(write_settings_file(config, secrets_));
    // The file keeps the key with an empty value, in config_to_json's exact layout.
    EXPECT_NE(read_file(file_).find("\"lichess_api_token\": \"\",\n"), std::string::npos);
    EXPECT_EQ(secrets_.tokens.at(file_.string()), "lip_abc");
    EXPECT_EQ(TessarollConfig::load(secrets_).lichess_api_token, "lip_abc");

    // Another writer keeps the token; clearing it removes it from the store.
    ASSERT_FALSE(update_settings_file([](TessarollConfig& c) { c.flip_board = true; }, secrets_));
    EXPECT_EQ(TessarollConfig::load(secrets_).lichess_api_token, "lip_abc");
    // An empty token reaches write_lichess_token, which erases the entry.
    ASSERT_FALSE(update_settings_file([](TessarollConfig& c) { c.lichess_api_token.clear(); }, secrets_));
    EXPECT_TRUE(secrets_.tokens.empty());
    EXPECT_EQ(TessarollConfig::load(secrets_).lichess_api_token, "");
}

TEST_F(SettingsFileTest, TokenStaysInTheOwnerOnlyFileWithoutAStore) {
    secrets_.answers = false;
    TessarollConfig config;
    config.lichess_api_token = "lip_abc";
    ASSERT_FALSE(write_settings_file(config, secrets_));
    EXPECT_NE(read_file(file_).find("\"lichess_api_token\": \"lip_abc\",\n"), std::string::npos);
    // The token in the file is why the mode must stay 0600.
    EXPECT_EQ(mode_of(file_), 0600u);
    EXPECT_EQ(TessarollConfig::load(secrets_).lichess_api_token, "lip_abc");

    // When a store answers later, the next write moves the token into it.
    secrets_.answers = true;
    // A no-op update still rewrites the file, moving the token to the store and out of the text.
    ASSERT_FALSE(update_settings_file([](TessarollConfig&) {}, secrets_));
    EXPECT_EQ(secrets_.tokens.at(file_.string()), "lip_abc");
    EXPECT_EQ(read_file(file_).find("lip_abc"), std::string::npos);
}

TEST_F(SettingsFileTest, MissingFileKeepsTheStoredToken) {
    // There is no file on disk. The load takes the token from the store and does not overwrite the
    // stored entry.
    secrets_.tokens[file_.string()] = "lip_kept";
    EXPECT_EQ(TessarollConfig::load(secrets_).lichess_api_token, "lip_kept");
    EXPECT_EQ(secrets_.tokens.at(file_.string()), "lip_kept");
}

// Eight threads make five rounds each. Odd i (1, 3, 5, 7) raise the minimum and even i raise the
// maximum, 20 increments each. The expected 20 and 4520 imply starting values of 0 and 4500. A
// lost read-modify-write would show as a smaller count.
TEST_F(SettingsFileTest, ConcurrentUpdatesLoseNoKeys) {
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i)
        writers.emplace_back([this, i] {
            for (int round = 0; round < 5; ++round)
                (void)update_settings_file(
                    [i](TessarollConfig& c) {
                        if (i % 2)
                            c.last_min_rating += 1;
                        else
                            c.last_max_rating += 1;
                    },
                    secrets_);
        });
    for (std::thread& writer : writers) writer.join();
    const TessarollConfig loaded = TessarollConfig::load(secrets_);
    EXPECT_EQ(loaded.last_min_rating, 20);
    EXPECT_EQ(loaded.last_max_rating, 4520);
}

TEST_F(SettingsFileTest, ProcessWideValueIsBuiltOnceAndShared) {
    // Four threads race on the first call of settings(), and each stores the address it got.
    std::atomic<const TessarollConfig*> seen[4] = {};
    std::vector<std::thread> readers;
    for (auto& slot : seen) readers.emplace_back([&slot] { slot = &settings(); });
    for (std::thread& reader : readers) reader.join();
    // All four saw one object, the same one later calls return.
    for (const auto& slot : seen) EXPECT_EQ(slot.load(), &settings());

    const TessarollConfig before = settings();
    TessarollConfig changed = before;
    changed.export_pgs = before.export_pgs + 1;
    // Writing the file afterwards leaves the cached value as it was, since it is built only once.
    ASSERT_FALSE(write_settings_file(changed, secrets_));
    EXPECT_EQ(settings(), before);
}

// The real secret service must answer "no store" at once where no session bus
// can be reached, so tests and bus-less sessions fall back to the file.
TEST(DesktopSecretStoreTest, WithoutASessionBusItDoesNotAnswer) {
    // The value is copied because getenv's pointer may not survive setenv. old records whether the
    // variable existed, so it can be unset rather than set to empty.
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = old ? old : "";
    // The variable is tried empty and as a socket path that does not exist; both must fail at
    // once.
    for (const char* address : {"", "unix:path=/nonexistent/corvane-test-bus"}) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        EXPECT_FALSE(desktop_secret_store().read_lichess_token("/nowhere/settings.json")) << address;
        EXPECT_FALSE(desktop_secret_store().write_lichess_token("/nowhere/settings.json", "lip_x")) << address;
    }
    if (old)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace corvane
