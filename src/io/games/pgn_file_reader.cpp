#include "io/games/pgn_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "text/scramble.h"
#include "text/utf8.h"

namespace corvane {

namespace {

// An open PGN file, or why there is none.
struct OpenedFile {
    int fd = -1;
    bool not_a_file = false;  // a folder, a pipe, a device: refused
};

// Opens `path` for reading only when it is a regular file. The open does not
// wait (O_NONBLOCK: a FIFO without a writer would hold the worker until one
// came, and the program could not quit) and the type is checked on what was
// opened, so nothing can be swapped in between.
OpenedFile open_regular_file(const std::string& path) {
    OpenedFile opened;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return opened;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        opened.not_a_file = info.st_mode != 0;
        ::close(fd);
        return opened;
    }
    // Reads from a regular file never wait for a writer; the flag goes back
    // so that they behave as on any file.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    opened.fd = fd;
    return opened;
}

// Reads `fd` part by part into `take(part)` until it returns false, `stop`
// is set or the file ends; false on a read error.
template <class Take>
bool read_parts(int fd, const std::atomic<bool>* stop, Take&& take) {
    std::vector<char> buffer(std::size_t(1) << 16);
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) return true;
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        if (!take(std::string_view(buffer.data(), std::size_t(n)))) return true;
    }
}

// The bytes of a regular file; nothing when it is none or cannot be read.
std::optional<std::string> read_regular_file(const std::string& path, bool& not_a_file) {
    const OpenedFile opened = open_regular_file(path);
    not_a_file = opened.not_a_file;
    if (opened.fd < 0) return std::nullopt;
    std::string bytes;
    const bool read = read_parts(opened.fd, nullptr, [&](std::string_view part) {
        bytes.append(part);
        return true;
    });
    ::close(opened.fd);
    if (!read) return std::nullopt;
    return bytes;
}

bool is_scrambled_file(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    // ASCII only: the letter case rule must not follow the user's locale.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return ending == ".dat";
}

}  // namespace

PgnLibrary read_pgn_library(const std::string& path, PgnFileRead read, std::string_view scramble_key,
                            const std::atomic<bool>* stop) {
    const std::size_t limit = pgn_read_limit(read);
    PgnLibrary refused{{}, false, false};
    if (is_scrambled_file(path)) {
        const auto bytes = read_regular_file(path, refused.not_a_file);
        if (!bytes) return refused;
        std::string text = unscramble_bytes(*bytes, scramble_key);
        if (!is_valid_utf8(text)) return refused;
        return collect_pgn_text(text, limit);
    }

    const OpenedFile opened = open_regular_file(path);
    if (opened.fd < 0) {
        refused.not_a_file = opened.not_a_file;
        return refused;
    }
    (void)::posix_fadvise(opened.fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    // Parts are cut into lines straight from a fixed buffer; only a line cut
    // by the buffer's end is held, and a long one only in part, so memory
    // stays with the games kept.
    PgnGameCollector collector(limit);
    const bool whole =
        read_parts(opened.fd, stop, [&](std::string_view part) { return collector.add_text(part); });
    ::close(opened.fd);
    PgnLibrary library = collector.finish();
    // A read error part way keeps what was read before it.
    if (!whole && library.games.empty()) library.readable = false;
    return library;
}

}  // namespace corvane
