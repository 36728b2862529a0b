// Two programs on one data folder: the second start refuses while the first
// has its window open, waits while the first only writes (its close path),
// and finds the folder free once the first has ended, however it ended.
// flock locks belong to an open file description, so two locks opened in one
// process stand for two programs; a forked child is a real second one.

#include <gtest/gtest.h>

#include "io/settings/data_folder_lock.h"

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>

#include "support/temp_home.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

TEST(DataFolderLock, ASecondStartRefusesWhileTheWindowIsOpenAndWaitsForTheLastWrites) {
    testing::TempHome home;
    const std::filesystem::path folder = home.home();
    std::optional<DataFolderLock> first(std::in_place, folder, 0ms);
    ASSERT_EQ(first->claim(), DataFolderClaim::Claimed);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(DataFolderLock(folder, 60s).claim(), DataFolderClaim::InUse);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "an open window is answered without the wait";

    // The window has gone; the close path still writes.
    first->window_closed();
    EXPECT_EQ(DataFolderLock(folder, 100ms).claim(), DataFolderClaim::StillWriting);

    // A start waits for the writes, and has the folder once they end.
    std::atomic<bool> released{false};
    std::atomic<bool> released_when_claimed{false};
    std::optional<DataFolderClaim> claim;
    std::thread second([&] {
        DataFolderLock lock(folder, 60s);
        released_when_claimed = released.load();
        claim = lock.claim();
        // Held: a third start is refused.
        if (lock.claim() == DataFolderClaim::Claimed) {
            EXPECT_EQ(DataFolderLock(folder, 0ms).claim(), DataFolderClaim::InUse);
        }
    });
    std::this_thread::sleep_for(200ms);  // lets the start begin its wait; the flag below is the proof
    released = true;
    first.reset();
    second.join();
    EXPECT_EQ(claim, DataFolderClaim::Claimed);
    EXPECT_TRUE(released_when_claimed) << "the folder was claimed while the first still wrote";
    EXPECT_EQ(DataFolderLock(folder, 0ms).claim(), DataFolderClaim::Claimed) << "both locks go with the lock";
}

// A real second program: refused while the first runs; a first that was
// killed leaves the folder free.
TEST(DataFolderLock, AnotherProcessIsRefusedAndAKilledHolderFreesTheFolder) {
    testing::TempHome home;
    const std::filesystem::path folder = home.home();
    const auto claim_in_child = [&folder] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(int(DataFolderLock(folder, 0ms).claim()));
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? DataFolderClaim(WEXITSTATUS(status)) : DataFolderClaim::NotLocked;
    };
    {
        const DataFolderLock held(folder, 0ms);
        ASSERT_EQ(held.claim(), DataFolderClaim::Claimed);
        EXPECT_EQ(claim_in_child(), DataFolderClaim::InUse);
    }
    EXPECT_EQ(claim_in_child(), DataFolderClaim::Claimed);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const DataFolderLock lock(folder, 0ms);
        const char claimed = lock.claim() == DataFolderClaim::Claimed ? 'y' : 'n';
        (void)!::write(ready[1], &claimed, 1);
        for (;;) ::pause();
    }
    char claimed = 0;
    ASSERT_EQ(::read(ready[0], &claimed, 1), 1);
    EXPECT_EQ(claimed, 'y');
    EXPECT_EQ(DataFolderLock(folder, 0ms).claim(), DataFolderClaim::InUse);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(DataFolderLock(folder, 0ms).claim(), DataFolderClaim::Claimed);
}

// A lock file that cannot be opened stops the claim, which names the file and
// what stands in its way: going on without the lock would let two programs
// run on the folder unawares.
TEST(DataFolderLock, ALockFileThatCannotBeOpenedBlocksTheClaimAndIsNamed) {
    const struct {
        const char* in_its_place;
        const char* name;
        std::function<void(const std::filesystem::path& lock, const std::filesystem::path& elsewhere)> make;
        LockFileProblem problem;
    } cases[] = {
        {"a folder", "running.lock", [](const auto& lock, const auto&) { std::filesystem::create_directory(lock); },
         LockFileProblem::Folder},
        {"a link to a file", "running.lock",
         [](const auto& lock, const auto& elsewhere) {
             std::ofstream(elsewhere) << "";
             std::filesystem::create_symlink(elsewhere, lock);
         },
         LockFileProblem::Link},
        {"a link to nothing", "writing.lock",
         [](const auto& lock, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, lock); },
         LockFileProblem::Link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in_its_place);
        testing::TempHome home;
        const std::filesystem::path lock = home.home() / c.name;
        c.make(lock, home.work() / "other.lock");
        const DataFolderLock claim(home.home(), 0ms);
        EXPECT_EQ(claim.claim(), DataFolderClaim::Blocked);
        EXPECT_EQ(claim.blocked().file, lock);
        EXPECT_EQ(claim.blocked().problem, c.problem);
        EXPECT_FALSE(claim.blocked().reason.empty());
        // The folder is not held: once the file is a plain one, a start has it.
        std::filesystem::remove(lock);
        EXPECT_EQ(DataFolderLock(home.home(), 0ms).claim(), DataFolderClaim::Claimed);
    }
}

// Runs `body` in a forked child and gives back its one-byte answer, or 'x'.
char in_child(const std::function<char()>& body) {
    int answer[2];
    if (::pipe(answer) != 0) return 'x';
    const pid_t child = ::fork();
    if (child == 0) {
        const char got = body();
        (void)!::write(answer[1], &got, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    char got = 'x';
    if (::read(answer[0], &got, 1) != 1) got = 'x';
    ::close(answer[0]);
    ::waitpid(child, nullptr, 0);
    return got;
}

// A data folder on a read-only file system (a read-only bind mount in a mount
// namespace of a child, when the test may make one) names the lock file and
// the system's reason; a lock file left by another user (root makes one and
// the child runs as another user) says so.
TEST(DataFolderLock, AReadOnlyFolderOrAnotherUsersLockFileBlocksTheClaim) {
    testing::TempHome home;
    const std::filesystem::path folder = home.home();
    const char read_only = in_child([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 's';
        const DataFolderLock lock(folder, 0ms);
        return lock.claim() == DataFolderClaim::Blocked && lock.blocked().file == folder / "running.lock" &&
                       lock.blocked().problem == LockFileProblem::System &&
                       lock.blocked().reason == std::system_category().message(EROFS)
                   ? 'y'
                   : 'n';
    });
    if (read_only != 's') {
        EXPECT_EQ(read_only, 'y') << "a read-only data folder";
    }

    if (::geteuid() != 0) GTEST_SKIP() << "only root can leave a lock file that belongs to another user";
    // Reachable by the other user: the folders above the data folder are the test's own.
    for (std::filesystem::path up = folder; up != up.root_path(); up = up.parent_path())
        if (up.filename().string().rfind("corvane-test-", 0) == 0 || up == folder)
            std::filesystem::permissions(up, std::filesystem::perms(0755));
    { std::ofstream(folder / "running.lock") << ""; }
    ASSERT_EQ(::chown((folder / "running.lock").c_str(), 12345, 12345), 0);
    const char other = in_child([&] {
        if (::setgid(23456) != 0 || ::setuid(23456) != 0) return 's';
        const DataFolderLock lock(folder, 0ms);
        return lock.claim() == DataFolderClaim::Blocked && lock.blocked().problem == LockFileProblem::AnotherOwner
                   ? 'y'
                   : 'n';
    });
    EXPECT_EQ(other, 'y') << "a lock file of another user";
}

TEST(DataFolderLock, WithoutAFolderNothingIsLocked) {
    EXPECT_EQ(DataFolderLock({}, 0ms).claim(), DataFolderClaim::NotLocked);
    EXPECT_EQ(DataFolderLock("/nonexistent/corvane", 0ms).claim(), DataFolderClaim::NotLocked);
}

}  // namespace
}  // namespace corvane
