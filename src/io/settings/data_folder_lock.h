#pragma once
// One program at a time on a data folder. Two advisory locks in it: `running`
// is held while the window is open, `writing` for the life of the process,
// whose close path still writes files (the explorer cache: seconds for a large
// one) after the window has gone. A start finds the folder free, or the other
// program still running (it says so and stops), or only writing (it waits
// for the writes to end, for a bounded time). Both go with the process, so a
// crash frees them. A lock file that cannot be opened (a folder or a link in
// its place, another user's file, a read-only file system) stops the start:
// without it two programs could run on the folder unawares.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane {

enum class DataFolderClaim : std::uint8_t {
    Claimed,       // this program has the folder
    InUse,         // another program on it has its window open
    StillWriting,  // another program on it kept writing for longer than the wait
    Blocked,       // a lock file cannot be opened: `blocked()` says which and why
    NotLocked      // no folder, or a file system without locks: go on as before
};

// Why a lock file cannot be opened.
enum class LockFileProblem : std::uint8_t {
    Folder,        // a folder has its name
    Link,          // a symbolic link has its name (never followed: it could lead anywhere)
    AnotherOwner,  // a file of another user (left by a run as root, say) that this one may not write
    System         // the system's reason (a read-only file system, no room for a new file)
};

struct BlockedLockFile {
    std::filesystem::path file;
    LockFileProblem problem = LockFileProblem::System;
    std::string reason;  // the system's words
};

class DataFolderLock {
public:
    // Claims `folder`, waiting up to `wait` for a program whose window has
    // gone to finish writing (StillWriting after a wait of 0: see try_again).
    DataFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] DataFolderClaim claim() const { return claim_; }
    // The lock file that stopped the claim (Blocked only).
    [[nodiscard]] const BlockedLockFile& blocked() const { return blocked_; }
    // StillWriting: looks once more whether the last writes have ended; the
    // claim after (Claimed once they have). A caller that waits on shows
    // that it waits between the looks.
    DataFolderClaim try_again();
    // StillWriting: no more looks; the folder's locks are let go, so a start
    // meanwhile is not told that this one runs.
    void stop_waiting();
    // The window has closed: a new start may now wait for the last writes.
    void window_closed();

private:
    void open_lock_files(const std::filesystem::path& folder);

    DataFolderClaim claim_ = DataFolderClaim::NotLocked;
    BlockedLockFile blocked_;
    int running_ = -1;
    int writing_ = -1;
};

}  // namespace corvane
