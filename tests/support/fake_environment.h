#pragma once
// An environment the test controls: which files exist, the time, the local
// date (the clock's date in UTC unless given) and the random picks (taken in
// turn from a list, then 0).

#include <chrono>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "core/environment.h"

namespace corvane::testing {

class FakeEnvironment final : public Environment {
public:
    [[nodiscard]] bool is_regular_file(const std::string& path) const override { return files.count(path) > 0; }
    [[nodiscard]] bool exists(const std::string& path) const override {
        return files.count(path) > 0 || folders.count(path) > 0;
    }
    [[nodiscard]] bool is_executable_file(const std::string& path) const override {
        return files.count(path) > 0 && executables.count(path) > 0;
    }
    [[nodiscard]] std::chrono::system_clock::time_point now() const override { return clock; }
    [[nodiscard]] std::chrono::year_month_day local_date() const override {
        return today.value_or(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(clock)});
    }
    [[nodiscard]] std::size_t random_index(std::size_t count) override {
        if (picks.empty() || count == 0) return 0;
        const std::size_t pick = picks.front();
        picks.pop_front();
        return pick < count ? pick : count - 1;
    }

    std::set<std::string> files;
    std::set<std::string> folders;
    std::set<std::string> executables;  // of `files`, those that may be run
    std::chrono::system_clock::time_point clock{};
    std::optional<std::chrono::year_month_day> today;
    std::deque<std::size_t> picks;
};

}  // namespace corvane::testing
