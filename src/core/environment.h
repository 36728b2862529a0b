#pragma once
// What the update step may learn from the world at once while it handles a
// message: whether a file is there, the time and the local date, a random pick. Anything that
// takes reading a file (a book, the favourites, the settings, translations)
// arrives as a message and is kept in the state. The program passes the real
// environment; tests pass a fake they control, so no handler needs a home
// directory, a clock or luck.

#include <chrono>
#include <cstddef>
#include <string>

namespace corvane {

class Environment {
public:
    virtual ~Environment() = default;

    // True when `path` names an existing regular file (symbolic links followed).
    [[nodiscard]] virtual bool is_regular_file(const std::string& path) const = 0;
    // True when something exists at `path`.
    [[nodiscard]] virtual bool exists(const std::string& path) const = 0;
    // True when `path` names an existing regular file the user may execute.
    // An environment that cannot tell says no.
    [[nodiscard]] virtual bool is_executable_file(const std::string& /*path*/) const { return false; }
    [[nodiscard]] virtual std::chrono::system_clock::time_point now() const = 0;
    // Today's date where the user is (finding it reads the time-zone file, so
    // a handler never works it out from `now` itself).
    [[nodiscard]] virtual std::chrono::year_month_day local_date() const = 0;
    // A uniform pick in [0, count); 0 when count is 0.
    [[nodiscard]] virtual std::size_t random_index(std::size_t count) = 0;
};

// An environment with nothing in it: no files, the epoch, always the first
// choice. What a state built without the program sees.
class EmptyEnvironment final : public Environment {
public:
    [[nodiscard]] bool is_regular_file(const std::string&) const override { return false; }
    [[nodiscard]] bool exists(const std::string&) const override { return false; }
    [[nodiscard]] std::chrono::system_clock::time_point now() const override { return {}; }
    [[nodiscard]] std::chrono::year_month_day local_date() const override {
        return std::chrono::year_month_day{std::chrono::sys_days{}};
    }
    [[nodiscard]] std::size_t random_index(std::size_t) override { return 0; }
};

// True when `path`, trimmed of white space, names an existing regular file:
// the one test of "the engine file is there".
[[nodiscard]] bool engine_file_present(const Environment& environment, const std::string& path);

// The path as the engine is started with it: trimmed of white space.
[[nodiscard]] std::string trimmed_engine_path(const std::string& path);

}  // namespace corvane
