/*
 * Tests write_file_atomically and read_text_file. Every write goes through the one temporary name
 * target + ".tmp" and then replaces the target. Some writes are started in a forked child that the
 * kernel kills part-way through. These checks cover several rules: a killed write never alters the
 * target, a leftover temporary file never leaks its length or mode into the next write, and
 * concurrent writers never let a reader see a torn file. write_file_atomically returns a value
 * that is false on success, which is what the asserts expect.
 */
#include <gtest/gtest.h>

#include "io/text/text_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Names are sorted so the folder listing can be compared with a fixed vector.
std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned file_mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
    return info.st_mode & 07777;
}

// Text of a given length whose every line names the version it belongs to, so
// a mix of two writes or a cut-off write is seen.
std::string version_text(int version, std::size_t length) {
    // Only whole lines are added. For version 1, each line is 22 bytes, so a length of 65536 holds
    // 2978 lines, or 65516 bytes. Every line is identical, so the first line identifies the whole
    // expected text.
    std::string text;
    const std::string line = "version " + std::to_string(version) + " of the file\n";
    while (text.size() + line.size() <= length) text += line;
    return text;
}

// Starts a write in a child process that the system kills part-way through
// (the file size limit is below the text's size), as a crash would.
void write_killed_part_way(const fs::path& target, std::string_view text) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Only the child changes its limits, so the test process keeps its normal file-size limit.
    if (child == 0) {
        // A zero core limit keeps the kill from leaving a core dump.
        const rlimit no_core{0, 0};
        // The 4096-byte size limit is well below the 64 KiB text, so the write must cross it.
        const rlimit small_files{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &no_core);
        ::setrlimit(RLIMIT_FSIZE, &small_files);
        ::signal(SIGXFSZ, SIG_DFL);
        (void)write_file_atomically(target, text, fs::perms::owner_read | fs::perms::owner_write);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Passing requires death by SIGXFSZ specifically; a normal exit or any other signal fails.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut off: " << status;
}

TEST(WriteFileAtomically, TheNextWriteReplacesWhatAKilledWriteLeft) {
    testing::TempHome home;
    const fs::path folder = home.work();
    const fs::path target = folder / "settings.json";
    ASSERT_FALSE(write_file_atomically(target, "old complete text\n"));

    // Two writes die part-way; they leave one temporary file between them.
    write_killed_part_way(target, version_text(1, 64 * 1024));
    write_killed_part_way(target, version_text(2, 64 * 1024));
    // Both killed writes used the same temporary name, so only one leftover exists.
    EXPECT_EQ(entries_of(folder), (std::vector<std::string>{"settings.json", "settings.json.tmp"}));
    EXPECT_EQ(read_text_file(target), "old complete text\n") << "a killed write must not touch the file";

    const std::string text = version_text(3, 64 * 1024);
    ASSERT_FALSE(write_file_atomically(target, text, fs::perms::owner_read | fs::perms::owner_write));
    // A full write after the kills both replaces the target and removes the leftover temporary
    // file.
    EXPECT_EQ(entries_of(folder), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(read_text_file(target), text);
    // The requested owner-only mode is the target's final mode.
    EXPECT_EQ(file_mode(target), 0600u);
}

TEST(WriteFileAtomically, TheModeIsTheAskedOneWhateverTheLeftoverHad) {
    struct Case {
        unsigned leftover_mode;
        fs::perms mode;
    };
    // Each leftover has a different mode from the one requested, and it is longer than the new
    // text. If the leftover were reused in place, either its tail or its mode would show.
    for (const Case c : {Case{0644, fs::perms::owner_read | fs::perms::owner_write},
                         Case{0600, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}}) {
        testing::TempHome home;
        const fs::path target = home.work() / "file.dat";
        std::ofstream(target.string() + ".tmp") << "a longer leftover from a write that never finished";
        ::chmod((target.string() + ".tmp").c_str(), c.leftover_mode);
        ASSERT_FALSE(write_file_atomically(target, "short", c.mode));
        EXPECT_EQ(read_text_file(target), "short") << "the leftover's tail must not survive";
        EXPECT_EQ(file_mode(target), static_cast<unsigned>(c.mode));
        EXPECT_EQ(entries_of(home.work()), std::vector<std::string>{"file.dat"});
    }
}

TEST(WriteFileAtomically, WritersOfOneFileTakeTurns) {
    // Writers share the one temporary name; a reader must only ever see a
    // whole version, never a mix or a cut-off text.
    testing::TempHome home;
    const fs::path target = home.work() / "toolbar_state.dat";
    constexpr std::size_t length = 32 * 1024;
    ASSERT_FALSE(write_file_atomically(target, version_text(0, length)));

    // The reader keeps polling until every writer has counted itself out.
    std::atomic<int> writers_left{4};
    std::atomic<int> failed_writes{0};
    std::vector<std::thread> writers;
    for (int w = 1; w <= 4; ++w) {
        // w is captured by value, because the loop variable changes before the threads run.
        writers.emplace_back([&, w] {
            for (int i = 0; i < 25; ++i)
                if (write_file_atomically(target, version_text(w * 100 + i, length))) ++failed_writes;
            --writers_left;
        });
    }
    int reads = 0;
    int torn = 0;
    // `reads == 0` guarantees at least one read even if the writers all finish first.
    while (writers_left > 0 || reads == 0) {
        const auto text = read_text_file(target);
        ++reads;
        // A missing file or text that does not start with "version " counts as torn.
        if (!text || text->rfind("version ", 0) != 0) {
            ++torn;
            continue;
        }
        const std::string first_line = text->substr(0, text->find('\n') + 1);
        // The number starts after "version " (8 characters), and stoi stops at the following
        // space. For example, "version 203 of the file" gives 203, which is writer 2's fourth
        // write.
        const int version = std::stoi(first_line.substr(8));
        // The whole text must equal the one version it claims to be. A mix of two versions or a
        // cut-off write fails this.
        if (*text != version_text(version, length)) ++torn;
    }
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(failed_writes, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(entries_of(home.work()), std::vector<std::string>{"toolbar_state.dat"});
}

}  // namespace
}  // namespace corvane
