// Two programs on one data folder: the second start refuses while the first
// has its window open, waits while the first only writes (its close path),
// and finds the folder free once the first has ended, however it ended.
// flock locks belong to an open file description, so two locks opened in one
// process stand for two programs; a forked child is a real second one.

#include "io/settings/data_folder_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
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

TEST(DataFolderLock, WithoutAFolderNothingIsLocked) {
    EXPECT_EQ(DataFolderLock({}, 0ms).claim(), DataFolderClaim::NotLocked);
    EXPECT_EQ(DataFolderLock("/nonexistent/corvane", 0ms).claim(), DataFolderClaim::NotLocked);
}

}  // namespace
}  // namespace corvane
