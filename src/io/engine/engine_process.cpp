/*
 * Runs an engine program as a child process whose standard input and output are pipes, and talks
 * to it without ever blocking. start creates both pipes close-on-exec, spawns the program with
 * posix_spawn and makes the parent's ends non-blocking. write and read_line loop over non-blocking
 * calls and wait in poll until a deadline. read_line keeps unread output in buffer_ across calls
 * and cuts it into lines. reap_now, wait_exit and kill_and_wait collect the exit status into
 * end_text_, and the destructor closes both pipes and kills a child that has not been reaped.
 */
#include "io/engine/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

// The child receives this program's environment through this variable.
extern char** environ;

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;

std::string error_text(int error) { return std::strerror(error); }

// Clamped at 0, because a negative time-out would make poll wait without limit.
int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : int(left);
}

// Safe to call twice: the descriptor is marked closed as -1.
void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the
// whole program. It is blocked on the writing thread for the write, and one
// raised by it is taken off again before the mask is restored.
class SigpipeGuard {
public:
    // A SIGPIPE that was already pending before the write did not come from it, so the destructor
    // leaves it alone.
    SigpipeGuard() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        // Only the calling thread's mask changes; other threads keep their own.
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeGuard() {
        if (!was_pending_) {
            sigset_t pending;
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                const timespec zero{0, 0};
                // A zero time-out takes the pending SIGPIPE off without waiting, so it is not
                // delivered when the mask is restored below.
                sigtimedwait(&pipe_, nullptr, &zero);
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool was_pending_ = false;
};

}  // namespace

std::variant<std::unique_ptr<EngineProcess>, std::string> EngineProcess::start(const std::string& path) {
    if (path.empty()) return std::string("no engine path");
    int to_child[2];
    int from_child[2];
    // With close-on-exec, the child keeps none of these descriptors except the copies that dup2
    // places on its standard input and output, which do not inherit the flag.
    if (::pipe2(to_child, O_CLOEXEC) != 0) return error_text(errno);
    if (::pipe2(from_child, O_CLOEXEC) != 0) {
        // errno is saved because the close calls below may overwrite it.
        const int error = errno;
        ::close(to_child[0]);
        ::close(to_child[1]);
        return error_text(error);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard error is not redirected, so the child shares the parent's.
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    // The child starts with a clean signal mask and default handlers, whatever
    // the spawning thread has blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without these flags the mask and default-handler settings above are ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno.
    const int error = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(to_child[0]);
    ::close(from_child[1]);
    // The child's pipe ends are already closed in the parent, so a read sees end of file once the
    // engine exits. On failure the parent's ends are closed as well.
    if (error != 0) {
        ::close(to_child[1]);
        ::close(from_child[0]);
        return error_text(error);
    }
    // Our ends never block: every wait goes through poll with a time-out.
    ::fcntl(to_child[1], F_SETFL, ::fcntl(to_child[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(from_child[0], F_SETFL, ::fcntl(from_child[0], F_GETFL) | O_NONBLOCK);
    // The new object owns the pid and both parent-side descriptors.
    return std::unique_ptr<EngineProcess>(new EngineProcess(pid, to_child[1], from_child[0]));
}

EngineProcess::~EngineProcess() {
    close_fd(input_);
    close_fd(output_);
    // A child that is still running is killed with SIGKILL and waited for up to 2 seconds.
    if (!reaped_) kill_and_wait(std::chrono::milliseconds(2000));
}

// `limit` bounds the whole write, not each chunk. The result is nothing on success and an error
// text otherwise.
std::optional<std::string> EngineProcess::write(std::string_view text, std::chrono::milliseconds limit) {
    if (input_ < 0) return std::string("the engine's input is closed");
    const SigpipeGuard guard;
    const auto deadline = Clock::now() + limit;
    while (!text.empty()) {
        const ssize_t written = ::write(input_, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(std::size_t(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return error_text(errno);
        // The pipe is full, so the loop waits for room until the deadline.
        pollfd room{input_, POLLOUT, 0};
        const int left = remaining_ms(deadline);
        // With a limit of 0 ms, a full pipe fails at once.
        if (left == 0) return std::string("the engine stopped reading its input");
        // A ready descriptor, an interrupted call or a time-out all lead back to the write
        // attempt.
        if (::poll(&room, 1, left) < 0 && errno != EINTR) return error_text(errno);
    }
    return std::nullopt;
}

EngineProcess::Read EngineProcess::read_line(std::chrono::milliseconds timeout, std::string& line) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::size_t end = buffer_.find('\n');
        // A line is returned in three cases: at a newline; when max_line_bytes bytes have no
        // newline, in which case the first max_line_bytes bytes are returned; and after end of
        // output, when the leftover bytes form a last line.
        if (end != std::string::npos || buffer_.size() >= max_line_bytes || (output_closed_ && !buffer_.empty())) {
            const std::size_t taken = end != std::string::npos ? end : std::min(buffer_.size(), max_line_bytes);
            line.assign(buffer_, 0, taken);
            // Strips the CR of a CRLF ending.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The newline is dropped, but a cut-off long line loses no bytes.
            buffer_.erase(0, end != std::string::npos ? end + 1 : taken);
            return Read::Line;
        }
        // Closed is only reported once every buffered byte has been returned.
        if (output_closed_) return Read::Closed;

        char chunk[4096];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got > 0) {
            buffer_.append(chunk, std::size_t(got));
            continue;
        }
        // A read error other than "try again" or an interruption is treated like end of output.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            output_closed_ = true;
            continue;
        }
        // The deadline is checked only after the buffer and the pipe are drained, so output that
        // is already waiting is returned even with a 0 ms time-out.
        const int left = remaining_ms(deadline);
        if (left == 0) return Read::Timeout;
        pollfd ready{output_, POLLIN, 0};
        // A poll failure also ends reading, since output_closed_ is set.
        if (::poll(&ready, 1, left) < 0 && errno != EINTR) output_closed_ = true;
    }
}

// Never waits. ECHILD means there is no such child to wait for, so the process counts as reaped
// but gets no end text.
bool EngineProcess::reap_now() {
    if (reaped_) return true;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) reaped_ = true;
    if (done == pid_) {
        if (WIFEXITED(status)) {
            end_text_ = "exit code " + std::to_string(WEXITSTATUS(status));
        } else if (WIFSIGNALED(status)) {
            const int signal = WTERMSIG(status);
            const char* name = ::strsignal(signal);
            end_text_ = "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
            // Only a signal that kill_and_wait did not send counts as the engine's own crash.
            ended_by_signal_ = !killed_;
        }
    }
    return reaped_;
}

bool EngineProcess::wait_exit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!reap_now()) {
        if (Clock::now() >= deadline) return false;
        // The exit status is checked every 5 ms until the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool EngineProcess::kill_and_wait(std::chrono::milliseconds limit) {
    if (reap_now()) return true;
    // Set before the signal is sent, so reap_now never reports this SIGKILL as a crash.
    killed_ = true;
    ::kill(pid_, SIGKILL);
    return wait_exit(limit);
}

}  // namespace corvane
