#pragma once
// Whole-file reads and atomic whole-file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The file's bytes; nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> read_text_file(const std::filesystem::path& path);

// Replaces the file through a temporary file in the same folder, flushed and
// renamed, so a crash or a full disk never leaves a truncated file. Returns
// an error text on failure (the old file is then untouched).
[[nodiscard]] std::optional<std::string> write_file_atomically(const std::filesystem::path& path,
                                                               std::string_view bytes);

}  // namespace corvane
