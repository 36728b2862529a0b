#include "io/games/pgn_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "io/text/text_file.h"
#include "text/scramble.h"
#include "text/text_split.h"
#include "text/utf8.h"
#include "text/windows_1252.h"

namespace corvane {

std::string read_pgn_file(const std::string& path) {
    std::string text;
    // Most databases fit, so the text is seldom copied while it grows.
    text.reserve(5'000'000);
    std::ifstream in(path, std::ios::binary);
    if (!in) return text;
    std::size_t games = 0;
    std::string line, converted;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[Event ") && ++games > pgn_file_game_limit) break;
        text += utf8_line(line, converted);
        text += '\n';
    }
    return text;
}

namespace {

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
    if (is_scrambled_file(path)) {
        const auto bytes = read_text_file(path);
        if (!bytes) return PgnLibrary{{}, false, false};
        std::string text = unscramble_bytes(*bytes, scramble_key);
        if (!is_valid_utf8(text)) return PgnLibrary{{}, false, false};
        return collect_pgn_text(text, limit);
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return PgnLibrary{{}, false, false};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return PgnLibrary{{}, false, false};
    }
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    // Lines are taken straight from a fixed buffer; only a line cut by the
    // buffer's end is copied, so memory stays with the games kept.
    PgnGameCollector collector(limit);
    std::vector<char> buffer(1 << 16);
    std::string partial;
    bool reading = true;
    bool failed = false;
    const auto take = [&](std::string_view line) {
        if (!collector.add_line(line)) reading = false;
    };
    while (reading) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            reading = false;
            break;
        }
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        std::string_view chunk(buffer.data(), std::size_t(n));
        while (reading) {
            const auto end = chunk.find('\n');
            if (end == std::string_view::npos) {
                partial.append(chunk);
                break;
            }
            if (partial.empty()) {
                take(chunk.substr(0, end));
            } else {
                partial.append(chunk.substr(0, end));
                take(partial);
                partial.clear();
            }
            chunk.remove_prefix(end + 1);
        }
    }
    ::close(fd);
    if (reading && !partial.empty()) take(partial);
    PgnLibrary library = collector.finish();
    // A read error part way keeps what was read before it.
    if (failed && library.games.empty()) library.readable = false;
    return library;
}

std::string read_pgn_database(const std::string& path, PgnFileRead read, std::string_view scramble_key) {
    if (is_scrambled_file(path)) {
        const auto bytes = read_text_file(path);
        if (!bytes) return {};
        // A wrong key or a damaged file gives bytes that are not text.
        std::string text = unscramble_bytes(*bytes, scramble_key);
        return is_valid_utf8(text) ? text : std::string();
    }
    if (read == PgnFileRead::FirstGames) return read_pgn_file(path);
    return read_text_file(path).value_or(std::string());
}

}  // namespace corvane
