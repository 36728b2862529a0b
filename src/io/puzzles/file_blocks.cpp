/*
 * Reads a file through positioned reads and keeps a sliding in-memory window over it.
 * ReadOnlyFile::open accepts only regular files and records their size once. read_at loops over
 * pread, so callers get a short count only at end of file. FileWindow owns capacity plus
 * csv_block::kPadding bytes. load starts the window at an offset; advance moves the kept tail to
 * the front and reads more after it, zeroing the padding past the data each time.
 */
#include "io/puzzles/file_blocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane {

std::optional<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Directories, devices and other non-regular files are refused. The size stored here is what
    // advance and at_eof later compare positions against.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return ReadOnlyFile(fd, static_cast<std::uint64_t>(info.st_size));
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(other.fd_), size_(other.size_), failing_from_(other.failing_from_) {
    // Leaving -1 in the source keeps its destructor from closing the descriptor that now belongs
    // to this object.
    other.fd_ = -1;
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        failing_from_ = other.failing_from_;
        other.fd_ = -1;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> ReadOnlyFile::read_at(std::uint64_t offset, char* into, std::size_t length) const {
    // This is the test hook: a read whose end passes failing_from_ fails without touching the
    // file. Example: with failing_from_ 100, 10 bytes at 95 fail (105 > 100) while 10 bytes at 90
    // succeed.
    if (length > 0 && offset + length > failing_from_) return std::nullopt;
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd_, into + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported as an error.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // Zero bytes means the file ended sooner than its recorded size; the shorter count is
        // returned as it is.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

FileWindow::FileWindow(const ReadOnlyFile& file, std::size_t capacity)
    : file_(&file),
      capacity_(capacity),
      data_(std::make_unique_for_overwrite<char[]>(capacity + csv_block::kPadding)) {}

bool FileWindow::load(std::uint64_t offset, std::size_t read_size) {
    // Each later advance reads in steps of at least 64 KiB, even when the caller asked for less.
    constexpr std::size_t kLeastStep = std::size_t{64} << 10;
    step_ = std::max(read_size, kLeastStep);
    base_ = offset;
    length_ = 0;
    short_read_ = false;
    return advance(0);
}

bool FileWindow::advance(std::size_t keep_from) {
    if (keep_from > 0) {
        // memmove is needed because the kept bytes and their new place at the front of the buffer
        // can overlap.
        std::memmove(data_.get(), data_.get() + keep_from, length_ - keep_from);
        base_ += keep_from;
        length_ -= keep_from;
    }
    const std::uint64_t file_size = file_->size();
    const std::uint64_t from = base_ + length_;
    // Example: capacity 1 MiB, 300 KiB kept, step 64 KiB gives want 64 KiB. It is cut further when
    // less than that remains before file_size.
    std::size_t want = std::min(capacity_ - length_, step_);
    if (from >= file_size) {
        want = 0;
    } else if (file_size - from < want) {
        want = static_cast<std::size_t>(file_size - from);
    }
    if (want > 0) {
        const auto got = file_->read_at(from, data_.get() + length_, want);
        if (!got) return false;
        // A short count marks the window as ending here, so at_eof reports true even though base_
        // + length_ is below the recorded size.
        if (*got < want) short_read_ = true;
        length_ += *got;
    }
    // Vector loads may look past the data; keep what they see defined.
    std::memset(data_.get() + length_, 0, csv_block::kPadding);
    return true;
}

}  // namespace corvane
