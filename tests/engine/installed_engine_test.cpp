/*
 * Checks find_installed_engine, which takes a colon-separated search path and a list of fallback
 * paths and returns a path only to an executable regular file named stockfish. PATH entries are
 * tried in order before the fallbacks, and the result is nullopt when nothing qualifies. A final
 * test runs installed_engine against the real machine.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "io/engine/installed_engine.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Writes a shell stub with mode 0755 or 0644, creating its parent folders first so nested paths
// work.
fs::path make_file(const fs::path& path, bool executable) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), executable ? 0755 : 0644);
    return path;
}

TEST(InstalledEngine, TakesTheFirstExecutableStockfishOnThePathThenTheFallbacks) {
    testing::TempHome home;
    const fs::path root = home.work();
    const fs::path empty_dir = root / "empty";
    fs::create_directories(empty_dir);
    make_file(root / "plain" / "stockfish", false);      // not executable
    fs::create_directories(root / "dir" / "stockfish");  // a folder of that name
    const fs::path first = make_file(root / "first" / "stockfish", true);
    const fs::path second = make_file(root / "second" / "stockfish", true);
    const fs::path fallback = make_file(root / "games" / "stockfish", true);

    // The first three entries each fail differently: an empty folder, a file that is not
    // executable, and a folder named stockfish. The first real executable then wins over both the
    // second one and the fallback.
    const std::string path = empty_dir.string() + ":" + (root / "plain").string() + ":" + (root / "dir").string() +
                             ":" + first.parent_path().string() + ":" + second.parent_path().string();
    EXPECT_EQ(find_installed_engine(path, {fallback}), first);
    // A missing fallback is passed over for the next one.
    EXPECT_EQ(find_installed_engine(empty_dir.string(), {root / "none", fallback}), fallback);
    EXPECT_EQ(find_installed_engine("", {}), std::nullopt);
    EXPECT_EQ(find_installed_engine(empty_dir.string(), {root / "plain" / "stockfish"}), std::nullopt)
        << "a fallback must be executable too";
}

TEST(InstalledEngine, EmptyAndRelativePathEntriesNeverPickTheWorkingDirectory) {
    testing::TempHome home;  // the working directory is home.work()
    make_file(home.work() / "stockfish", true);
    make_file(home.work() / "bin" / "stockfish", true);
    // The leading and trailing empty entries, "bin" and "." all point into the working directory,
    // where executables exist, yet nothing is found.
    EXPECT_EQ(find_installed_engine(":bin:.:", {}), std::nullopt);
}

TEST(InstalledEngine, FindsTheSystemEngineOfThisMachine) {
    // The expected result is any absolute path ending in stockfish, not necessarily this one.
    if (!fs::exists("/usr/games/stockfish")) GTEST_SKIP() << "no system engine installed";
    const auto found = installed_engine();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "stockfish");
    EXPECT_TRUE(found->is_absolute());
}

}  // namespace
}  // namespace corvane
