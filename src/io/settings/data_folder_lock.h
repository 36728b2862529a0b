#pragma once
// One program at a time on a data folder. Two advisory locks in it: `running`
// is held while the window is open, `writing` for the life of the process,
// whose close path still writes files (the explorer cache: seconds for a large
// one) after the window has gone. A start finds the folder free, or the other
// program still running (it says so and stops), or only writing (it waits
// for the writes to end, for a bounded time). Both go with the process, so a
// crash frees them.

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace corvane {

enum class DataFolderClaim : std::uint8_t {
    Claimed,       // this program has the folder
    InUse,         // another program on it has its window open
    StillWriting,  // another program on it kept writing for longer than the wait
    NotLocked      // no lock could be taken (no folder, a file system without locks): go on as before
};

class DataFolderLock {
public:
    // Claims `folder`, waiting up to `wait` for a program whose window has
    // gone to finish writing.
    DataFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] DataFolderClaim claim() const { return claim_; }
    // The window has closed: a new start may now wait for the last writes.
    void window_closed();

private:
    DataFolderClaim claim_ = DataFolderClaim::NotLocked;
    int running_ = -1;
    int writing_ = -1;
};

}  // namespace corvane
