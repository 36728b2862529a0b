#include "games/played_game.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "text/text_file.h"

namespace corvane {

std::vector<std::string> line_san_moves(const std::vector<chess::Position>& line) {
    std::vector<std::string> moves;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const chess::Position& before = line[i];
        const chess::MoveList legal = chess::legal_moves(before);
        const auto joining =
            std::find_if(legal.begin(), legal.end(), [&](chess::Move m) { return chess::play(before, m) == line[i + 1]; });
        if (joining == legal.end()) break;
        moves.push_back(chess::to_san(before, *joining));
    }
    return moves;
}

std::string played_game_pgn(const std::vector<chess::Position>& line, chess::Color human_color, std::string_view site) {
    const bool human_white = human_color == chess::Color::White;
    const chess::Position first = line.empty() ? chess::Position::start() : line.front();
    const bool from_start = chess::to_fen(first) == chess::to_fen(chess::Position::start());
    std::string text;
    text += "[Event \"Vs Engine\"]\n";
    text += "[Site \"";
    text += site;
    text += "\"]\n";
    text += human_white ? "[White \"Human\"]\n" : "[White \"Engine\"]\n";
    text += human_white ? "[Black \"Engine\"]\n" : "[Black \"Human\"]\n";
    text += "[Result \"*\"]\n";
    if (!from_start) text += "[SetUp \"1\"]\n[FEN \"" + chess::to_fen(first) + "\"]\n";
    text += "\n";
    std::uint32_t number = first.fullmove_number();
    bool white_to_move = first.side_to_move() == chess::Color::White;
    bool first_move = true;
    for (const std::string& move : line_san_moves(line)) {
        if (white_to_move)
            text += std::to_string(number) + ". ";
        else if (first_move)
            text += std::to_string(number) + "... ";
        text += move + " ";
        if (!white_to_move) ++number;
        white_to_move = !white_to_move;
        first_move = false;
    }
    text += "*\n\n";
    return text;
}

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
    // Appenders take turns on a lock of the file itself. The file is replaced
    // below, so one that waited checks that the name still leads to the file
    // it locked.
    struct stat locked {};
    std::optional<Descriptor> file;
    for (;;) {
        file.emplace(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
        if (file->get() < 0) return system_reason(errno);
        while (::flock(file->get(), LOCK_EX) != 0)
            if (errno != EINTR) return system_reason(errno);
        struct stat named {};
        if (::fstat(file->get(), &locked) != 0) return system_reason(errno);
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
        if (got < 0) return system_reason(errno);
        if (got == 0) break;
        bytes.append(buffer, std::size_t(got));
    }
    bytes += text;
    if (auto error = write_file_atomically(path, bytes, std::filesystem::perms(locked.st_mode & 07777)))
        return std::move(error->reason);
    return std::nullopt;
}

}  // namespace corvane
