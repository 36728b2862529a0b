/*
 * Claims a data folder with two flock locks on files inside it: the constructor opens both files,
 * takes running.lock without waiting, then polls writing.lock every 50 ms until the deadline. The
 * claim_ field carries the outcome between the constructor, try_again and stop_waiting, which
 * close both descriptors when they give up.
 */
#include "io/settings/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>
#include <utility>

namespace corvane {

namespace {

int open_lock_file(const std::filesystem::path& path) {
    // O_NOFOLLOW makes open fail when the name is a symbolic link, which problem_of then reports
    // as Link.
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
}

enum class Lock : std::uint8_t { Taken, Held, Unsupported };

// Held: another open file (another program) has it.
Lock try_lock(int fd) {
    int locked;
    // LOCK_NB makes a lock held through another open file fail at once with EWOULDBLOCK; any other
    // failure is taken as a file system without flock support.
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return Lock::Taken;
    return errno == EWOULDBLOCK ? Lock::Held : Lock::Unsupported;
}

// What stands where a lock file should be, for a start that cannot open it.
LockFileProblem problem_of(const std::filesystem::path& file, int error) {
    struct stat found {};
    if (::lstat(file.c_str(), &found) != 0) return LockFileProblem::System;
    if (S_ISDIR(found.st_mode)) return LockFileProblem::Folder;
    if (S_ISLNK(found.st_mode)) return LockFileProblem::Link;
    if (error == EACCES && found.st_uid != ::geteuid()) return LockFileProblem::AnotherOwner;
    return LockFileProblem::System;
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
    if (folder.empty()) return;
    open_lock_files(folder);
    // Blocked, or a missing folder (ENOENT), leaves nothing to lock; the missing folder keeps the
    // default NotLocked claim.
    if (claim_ == DataFolderClaim::Blocked || running_ < 0) return;
    // The window lock first: a program with its window open answers at once.
    const Lock lock = try_lock(running_);
    if (lock == Lock::Held) claim_ = DataFolderClaim::InUse;
    if (lock != Lock::Taken) {
        close_fd(running_);
        close_fd(writing_);
        return;
    }
    // The running lock is held from here on, so a start meanwhile sees InUse while this one still
    // waits on writing.lock.
    claim_ = DataFolderClaim::StillWriting;
    // Polled, not a blocking lock: the wait stays bounded without signals.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (try_again() == DataFolderClaim::StillWriting && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // After a wait of 0 the descriptors stay open so the caller can keep calling try_again; after
    // a real wait a StillWriting claim lets go of both locks.
    if (wait.count() > 0) stop_waiting();
}

void DataFolderLock::open_lock_files(const std::filesystem::path& folder) {
    for (auto [fd, name] : {std::pair{&running_, "running.lock"}, std::pair{&writing_, "writing.lock"}}) {
        const std::filesystem::path file = folder / name;
        *fd = open_lock_file(file);
        if (*fd >= 0) continue;
        const int error = errno;
        // A failure on the second file also closes the first, so no lock file is left open on its
        // own.
        close_fd(running_);
        close_fd(writing_);
        // No folder: nothing to share, nothing to lock.
        if (error == ENOENT) return;
        claim_ = DataFolderClaim::Blocked;
        blocked_ = {file, problem_of(file, error), std::system_category().message(error)};
        return;
    }
}

DataFolderClaim DataFolderLock::try_again() {
    if (claim_ != DataFolderClaim::StillWriting) return claim_;
    const Lock lock = try_lock(writing_);
    if (lock == Lock::Taken) {
        claim_ = DataFolderClaim::Claimed;
    } else if (lock == Lock::Unsupported) {
        claim_ = DataFolderClaim::NotLocked;
        close_fd(running_);
        close_fd(writing_);
    }
    return claim_;
}

void DataFolderLock::stop_waiting() {
    if (claim_ != DataFolderClaim::StillWriting) return;
    close_fd(running_);
    close_fd(writing_);
}

DataFolderLock::~DataFolderLock() {
    close_fd(running_);
    close_fd(writing_);
}

void DataFolderLock::window_closed() { close_fd(running_); }

}  // namespace corvane
