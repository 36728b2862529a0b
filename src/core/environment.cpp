/*
 * Trims white space from engine paths and asks the environment whether the trimmed path is a
 * regular file.
 */
#include "core/environment.h"

namespace corvane {

std::string trimmed_engine_path(const std::string& path) {
    const auto first = path.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = path.find_last_not_of(" \t\r\n");
    // For "  sf \n", first is 2 and last is 3, giving "sf".
    return path.substr(first, last - first + 1);
}

bool engine_file_present(const Environment& environment, const std::string& path) {
    const std::string trimmed = trimmed_engine_path(path);
    return !trimmed.empty() && environment.is_regular_file(trimmed);
}

}  // namespace corvane
