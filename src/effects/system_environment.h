#pragma once
// The environment of the running program: the real files, the system clock
// and time zone, and a random source.

#include <random>

#include "core/environment.h"

namespace corvane {

class SystemEnvironment final : public Environment {
public:
    [[nodiscard]] bool is_regular_file(const std::string& path) const override;
    [[nodiscard]] bool exists(const std::string& path) const override;
    [[nodiscard]] bool is_executable_file(const std::string& path) const override;
    [[nodiscard]] std::chrono::system_clock::time_point now() const override;
    [[nodiscard]] std::chrono::year_month_day local_date() const override;
    [[nodiscard]] std::size_t random_index(std::size_t count) override;

private:
    std::mt19937_64 generator_{std::random_device{}()};
};

}  // namespace corvane
