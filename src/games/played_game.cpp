#include "games/played_game.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"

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
