#include "io/text/file_append.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvane {

namespace {

std::string system_reason(int error) { return std::strerror(error); }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> append_to_file(const std::string& path, std::string_view text) {
    const Descriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (file.get() < 0) return system_reason(errno);
    // Another appender of this file waits here, so games never interleave and
    // the length taken below is the one this write starts from.
    while (::flock(file.get(), LOCK_EX) != 0)
        if (errno != EINTR) return system_reason(errno);
    struct stat before {};
    if (::fstat(file.get(), &before) != 0) return system_reason(errno);

    std::size_t written = 0;
    int failure = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(file.get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
            break;
        }
        written += std::size_t(n);
    }
    if (failure == 0 && ::fsync(file.get()) != 0) failure = errno;
    if (failure != 0) {
        // A half-written game would be read as a broken last game: leave the
        // file as it was.
        if (written > 0 && ::ftruncate(file.get(), before.st_size) == 0) (void)::fsync(file.get());
        return system_reason(failure);
    }
    return std::nullopt;
}

}  // namespace corvane
