#include "io/text/file_append.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "io/text/text_file.h"

namespace corvane {

namespace {

std::string errno_text(int error) { return std::strerror(error); }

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
    // Appenders take turns on a lock of the file itself. The file is replaced
    // below, so one that waited checks that the name still leads to the file
    // it locked.
    struct stat locked {};
    std::optional<Descriptor> file;
    for (;;) {
        file.emplace(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
        if (file->get() < 0) return errno_text(errno);
        while (::flock(file->get(), LOCK_EX) != 0)
            if (errno != EINTR) return errno_text(errno);
        struct stat named {};
        if (::fstat(file->get(), &locked) != 0) return errno_text(errno);
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) break;
    }
    // Appending in place would leave half a game behind a write that is
    // killed: the file is written whole with the game at its end instead.
    std::string bytes;
    bytes.reserve(std::size_t(locked.st_size) + text.size());
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file->get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno_text(errno);
        if (got == 0) break;
        bytes.append(buffer, std::size_t(got));
    }
    bytes += text;
    if (auto error = write_file_atomically(path, bytes, std::filesystem::perms(locked.st_mode & 07777)))
        return std::move(error->reason);
    return std::nullopt;
}

}  // namespace corvane
