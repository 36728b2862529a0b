#pragma once
// Unpacks a zstd archive file into a file, streaming: neither file is held in
// memory. The output is written beside the target as "<target>.part" and
// renamed over the target only when every frame decoded, so a failed or
// interrupted unpack leaves an earlier target as it was.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

enum class UnpackFailure : std::uint8_t {
    ReadArchive,   // the archive could not be opened or read
    CreateOutput,  // the output file could not be created
    WriteOutput,   // writing or renaming the output failed
    Decode,        // not zstd data, a corrupt frame, "incomplete frame" at a truncated end, or an empty archive
    Stopped,       // `stop` was set
};

struct UnpackError {
    UnpackFailure failure = UnpackFailure::Decode;
    std::string detail;  // the system's or zstd's reason
    friend bool operator==(const UnpackError&, const UnpackError&) = default;
};

// The part file an unpack into `target` writes first.
[[nodiscard]] std::filesystem::path unpack_part_path(const std::filesystem::path& target);

// Told the archive bytes read so far, after each read.
using UnpackProgress = std::function<void(std::uint64_t archive_bytes_read)>;

// Decodes every frame of `archive` into `target`; the failure, if any (the
// part file is then removed). `stop` and `progress` may be empty.
[[nodiscard]] std::optional<UnpackError> unpack_zstd_file(const std::filesystem::path& archive,
                                                          const std::filesystem::path& target,
                                                          const std::atomic<bool>* stop = nullptr,
                                                          const UnpackProgress& progress = {});

}  // namespace corvane
