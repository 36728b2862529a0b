#pragma once
// Appending text to a file, all of it or none.

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Adds `text` to the end of the file, creating it (read and write for
// everyone, less the process's creation mask) when it is missing. Appenders
// of the same file take turns, and the file is replaced whole (as
// write_file_atomically does), so after a failure or a crash it holds either
// all of the text or none of it. The system's reason on failure.
[[nodiscard]] std::optional<std::string> append_to_file(const std::string& path, std::string_view text);

}  // namespace corvane
