#pragma once
// Splitting texts without copying: the views point into the caller's text,
// which must outlive them.

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Every piece between separators, empty pieces included ("a,,b" -> a, "", b).
[[nodiscard]] std::vector<std::string_view> split(std::string_view text, char separator);

// The blank-separated words, runs of white space counting as one separator.
[[nodiscard]] std::vector<std::string_view> split_words(std::string_view text);

// `text` without the occurrences of `part`, found left to right, in one pass
// (outside text may hold millions of them).
[[nodiscard]] std::string without(std::string_view text, std::string_view part);

// `text` without the white space (" \t\n\r\f\v") at both ends.
[[nodiscard]] std::string_view trim(std::string_view text);

// The last component of a path, from its text alone (trailing slashes
// ignored), so that naming a file never asks the file system.
[[nodiscard]] std::string_view path_file_name(std::string_view path);

}  // namespace corvane
