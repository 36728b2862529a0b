#include "text/substring_filter.h"

namespace corvane {

namespace {

// ASCII only: lower-casing bytes of other scripts one by one would damage
// their UTF-8.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::vector<std::string> filter_by_substring(const std::vector<std::string>& entries, std::string_view typed) {
    const std::string needle = lower(typed);
    std::vector<std::string> kept;
    for (const auto& entry : entries)
        if (lower(entry).find(needle) != std::string::npos) kept.push_back(entry);
    return kept;
}

}  // namespace corvane
