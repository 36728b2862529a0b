#pragma once

#include <sys/types.h>
// Whole-file reads and atomic whole-file writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Opens (creating it with `create_mode`) the temporary file `temporary`, locked
// for this writer alone; -1 with errno on failure. A writer that waited checks
// that the name still leads to the file it locked.
[[nodiscard]] int open_locked(const std::string& temporary, mode_t create_mode);

// The file's bytes; nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> read_text_file(const std::filesystem::path& path);

enum class FileWriteFailure : std::uint8_t {
    CannotCreate,  // the temporary file could not be created or opened
    CannotWrite,   // writing, syncing or replacing the file failed
};

struct FileWriteError {
    FileWriteFailure kind;
    std::string reason;  // the system's reason
};

// Replaces the file through `<path>.tmp` in the same folder: written, flushed
// to disk, renamed over the file, and the rename made durable by syncing the
// folder, so a crash or a full disk never leaves a truncated file. The
// temporary name is fixed, so a write that was killed leaves at most that one
// file, which the next write replaces; writers of the same file, in this
// process or another, take turns on it. With a mode the file gets exactly
// that mode before any byte is written; without one it is created as any new
// file. On failure the old file is untouched.
[[nodiscard]] std::optional<FileWriteError> write_file_atomically(
    const std::filesystem::path& path, std::string_view bytes,
    std::optional<std::filesystem::perms> mode = std::nullopt);

// Removes `<path>.tmp` when a killed write left it: only when no writer
// holds it now (a running write, in this process or another, keeps it).
void remove_temporary_leftover(const std::filesystem::path& path);

}  // namespace corvane
