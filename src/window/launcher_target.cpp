/*
 * Classifies a launch target as an http(s) URL, an absolute path or refused, checking for control
 * characters before looking at the scheme.
 */
#include "window/launcher_target.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace corvane {

namespace {

// Only the text is lowered, so the prefix must be written in lowercase to match.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

LaunchKind launch_kind(std::string_view target) {
    if (target.empty()) return LaunchKind::Refused;
    // Any byte below 0x20, such as a newline or tab, refuses the whole target.
    if (std::any_of(target.begin(), target.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return LaunchKind::Refused;
    if (starts_with_nocase(target, "https://") || starts_with_nocase(target, "http://"))
        return target.find_first_of(" \"<>\\^`{|}") == std::string_view::npos ? LaunchKind::Url : LaunchKind::Refused;
    // Anything else must start with '/', so relative paths and other schemes are refused.
    return target.front() == '/' ? LaunchKind::AbsolutePath : LaunchKind::Refused;
}

}  // namespace corvane
