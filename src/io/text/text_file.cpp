#include "io/text/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "io/text/fd_write.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;

std::string system_reason(int error) { return std::system_category().message(error); }

// Opens `temporary` locked for this writer alone. The lock belongs to the
// file, so a writer that waited for it checks that the name still leads to
// the file it locked: the one before may have renamed it over the target.

}  // namespace

int open_locked(const std::string& temporary, mode_t create_mode) {
    for (;;) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, create_mode);
        if (fd < 0) return -1;
        int locked;
        do locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat opened {};
        struct stat named {};
        if (locked != 0 || ::fstat(fd, &opened) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        if (::lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            return fd;
        ::close(fd);
    }
}

void remove_temporary_leftover(const fs::path& path) {
    const std::string temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    // Unlinked under its lock, and only if the name still leads to the file
    // locked: a writer that finished meanwhile has renamed it away.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(temporary.c_str());
    ::close(fd);
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(buffer).str();
}

std::optional<FileWriteError> write_file_atomically(const fs::path& path, std::string_view bytes,
                                                    std::optional<fs::perms> mode) {
    // An empty path is what a missing data folder gives: never a file in the
    // working directory.
    if (path.empty()) return FileWriteError{FileWriteFailure::CannotCreate, "no data folder"};
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string temporary = path.string() + ".tmp";
    const mode_t create_mode = mode ? static_cast<mode_t>(*mode) : 0666;
    const int fd = open_locked(temporary, create_mode);
    if (fd < 0) return FileWriteError{FileWriteFailure::CannotCreate, system_reason(errno)};

    // Removing the temporary file while still holding its lock leaves nothing
    // for the next writer to trip over.
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        ::close(fd);
        return FileWriteError{FileWriteFailure::CannotWrite, system_reason(error)};
    };
    // A killed write's leftover is emptied, and holds the asked mode before
    // any byte goes in.
    if (::ftruncate(fd, 0) != 0) return fail(errno);
    if (mode && ::fchmod(fd, create_mode) != 0) return fail(errno);
    if (!write_all(fd, bytes)) return fail(errno);
    if (::fsync(fd) != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    // The lock goes with the close, after the rename, so the next writer finds
    // the name free or a fresh file. The bytes are synced and in place by now.
    ::close(fd);
    // Make the rename itself durable; a failure here changes nothing visible.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace corvane
