#pragma once
// A child process started without a shell, with its standard input and
// output piped to us and its standard error shared with ours. Reads and
// writes never wait longer than asked; dropping the object kills the process
// and reaps it, so no zombie is left behind.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace corvane {

class EngineProcess {
public:
    // Starts `path` with no arguments; the error text when it cannot be run.
    [[nodiscard]] static std::variant<std::unique_ptr<EngineProcess>, std::string> start(const std::string& path);

    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Writes all of `text`, waiting at most `limit` for the pipe to take it;
    // the error text when the process does not take it (it has exited, or it
    // stopped reading).
    [[nodiscard]] std::optional<std::string> write(std::string_view text, std::chrono::milliseconds limit);

    enum class Read { Line, Timeout, Closed };
    // The next line of output (without its line end) within `timeout`;
    // Closed once the output has ended or cannot be read. A line longer than
    // `max_line_bytes` is handed over in pieces of that size.
    Read read_line(std::chrono::milliseconds timeout, std::string& line);

    // True once the process has exited (and was reaped) within `limit`.
    bool wait_exit(std::chrono::milliseconds limit);
    // Kills the process and waits at most `limit` for it to be reaped.
    bool kill_and_wait(std::chrono::milliseconds limit);

    [[nodiscard]] pid_t pid() const { return pid_; }

    // How the process ended, once reaped: "exit code N" or "signal N (name)";
    // empty while it runs.
    [[nodiscard]] const std::string& end_text() const { return end_text_; }
    // True when it was reaped after a signal it did not get from us.
    [[nodiscard]] bool ended_by_signal() const { return ended_by_signal_; }

    static constexpr std::size_t max_line_bytes = 1 << 16;

private:
    EngineProcess(pid_t pid, int input, int output) : pid_(pid), input_(input), output_(output) {}
    bool reap_now();

    pid_t pid_ = -1;
    bool reaped_ = false;
    int input_ = -1;
    int output_ = -1;
    bool output_closed_ = false;
    std::string buffer_;
    std::string end_text_;
    bool ended_by_signal_ = false;
    bool killed_ = false;
};

}  // namespace corvane
