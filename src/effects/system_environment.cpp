#include "effects/system_environment.h"

#include <unistd.h>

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
    return is_regular_file(path) && ::access(path.c_str(), X_OK) == 0;
}

std::chrono::system_clock::time_point SystemEnvironment::now() const { return std::chrono::system_clock::now(); }

std::size_t SystemEnvironment::random_index(std::size_t count) {
    if (count == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator_);
}

}  // namespace corvane
