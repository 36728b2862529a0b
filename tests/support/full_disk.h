#pragma once
// A file system made full for tests of writes that find no room: `filler`
// grows until a write fails, in large blocks and then byte by byte, so not
// even one more byte fits.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace corvane::testing {

inline void fill_file_system(const std::filesystem::path& filler) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string block(64 * 1024, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

}  // namespace corvane::testing
