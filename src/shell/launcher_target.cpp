/*
 * Decides whether a target string may go to the desktop launcher. Any control character refuses
 * it. An http or https URL passes only when it holds no blank, quote, angle bracket, backslash,
 * caret, backtick, brace or bar. Anything else must start with "/" and name something that exists,
 * and a filesystem error counts as not existing.
 */
#include "shell/launcher_target.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace corvane {

namespace {

// Only the text is lowered before comparing, so the prefix must already be in lowercase for a
// match.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool is_launchable(std::string_view target) {
    if (target.empty()) return false;
    if (std::any_of(target.begin(), target.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    if (starts_with_nocase(target, "https://") || starts_with_nocase(target, "http://"))
        return target.find_first_of(" \"<>\\^`{|}") == std::string_view::npos;
    if (target.front() != '/') return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(std::string(target)), error);
}

}  // namespace corvane
