#include "io/settings/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

namespace corvane {

namespace {

int open_lock_file(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
}

enum class Lock : std::uint8_t { Taken, Held, Unsupported };

// Held: another open file (another program) has it.
Lock try_lock(int fd) {
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return Lock::Taken;
    return errno == EWOULDBLOCK ? Lock::Held : Lock::Unsupported;
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    if (folder.empty()) return;
    running_ = open_lock_file(folder / "running.lock");
    writing_ = open_lock_file(folder / "writing.lock");
    if (running_ < 0 || writing_ < 0) {
        close_fd(running_);
        close_fd(writing_);
        return;
    }
    // The window lock first: a program with its window open answers at once.
    Lock lock = try_lock(running_);
    if (lock == Lock::Taken) {
        // Polled, not a blocking lock: the wait stays bounded without signals.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while ((lock = try_lock(writing_)) == Lock::Held && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (lock == Lock::Taken) {
            claim_ = DataFolderClaim::Claimed;
            return;
        }
        if (lock == Lock::Held) claim_ = DataFolderClaim::StillWriting;
    } else if (lock == Lock::Held) {
        claim_ = DataFolderClaim::InUse;
    }
    close_fd(running_);
    close_fd(writing_);
}

DataFolderLock::~DataFolderLock() {
    close_fd(running_);
    close_fd(writing_);
}

void DataFolderLock::window_closed() { close_fd(running_); }

}  // namespace corvane
