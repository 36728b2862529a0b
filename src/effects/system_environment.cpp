/*
 * Implements Environment against the real machine. The file checks go through std::filesystem with
 * an error code, so a path that cannot be examined yields false rather than an exception. The
 * clock and the local date come from the system clock, through localtime_r. random_index draws
 * from a generator that is seeded once for each object.
 */
#include "effects/system_environment.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>

namespace corvane {

bool SystemEnvironment::is_regular_file(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool SystemEnvironment::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool SystemEnvironment::is_executable_file(const std::string& path) const {
    // A file counts as executable only when it is a regular file and the process may execute it.
    return is_regular_file(path) && ::access(path.c_str(), X_OK) == 0;
}

std::chrono::system_clock::time_point SystemEnvironment::now() const { return std::chrono::system_clock::now(); }

std::chrono::year_month_day SystemEnvironment::local_date() const {
    using namespace std::chrono;
    const system_clock::time_point time = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(time);
    std::tm local{};
    // Without a time zone to go by, the date in UTC.
    if (!localtime_r(&seconds, &local)) return year_month_day{floor<days>(time)};
    // tm counts years from 1900 and months from 0, so both are shifted; for example, tm_year 124
    // and tm_mon 0 give year 2024, month 1.
    return year{local.tm_year + 1900} / month{unsigned(local.tm_mon + 1)} / day{unsigned(local.tm_mday)};
}

std::size_t SystemEnvironment::random_index(std::size_t count) {
    // With no elements there is nothing to choose, so 0 is returned; the range 0 to count - 1
    // would otherwise wrap to the largest size_t.
    if (count == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator_);
}

}  // namespace corvane
