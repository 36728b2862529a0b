/*
 * Reads whole files through an ifstream and writes whole files with the POSIX steps mkstemp,
 * write, fsync, close and rename. Once the temporary file exists, every failure removes it again.
 */
#include "text/text_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace corvane {

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only bad() counts as failure, so an empty file yields an empty string.
    if (in.bad()) return std::nullopt;
    return std::move(buffer).str();
}

std::optional<std::string> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    std::string temp = path.string() + ".tmp-XXXXXX";
    // mkstemp replaces the XXXXXX inside temp itself. The temporary file sits beside the target,
    // so the rename stays within one file system.
    const int fd = mkstemp(temp.data());
    if (fd < 0) return std::string("cannot create a temporary file: ") + std::strerror(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A write interrupted by a signal is retried, and a short write continues from the
            // count already written.
            if (errno == EINTR) continue;
            const std::string error = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return "cannot write: " + error;
        }
        written += static_cast<std::size_t>(n);
    }
    // fsync comes before the rename so the data is on disk before the new name points to it; a
    // failed close also counts as failure.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        return "cannot flush the file";
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string error = std::strerror(errno);
        ::unlink(temp.c_str());
        return "cannot replace the file: " + error;
    }
    return std::nullopt;
}

}  // namespace corvane
