#pragma once
// The file side of the engine download: a part file written through a large
// buffer, checked, made executable and only then renamed over the engine.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Writes reach the file system in blocks of this size.
inline constexpr std::size_t engine_write_buffer_size = 262'144;

inline constexpr const char* engine_file_create_failed = "The engine file could not be created in the program's folder";
inline constexpr const char* engine_file_write_failed = "The engine file could not be written (is the disk full?)";
inline constexpr const char* engine_file_finalize_failed = "The engine file could not be saved (is the disk full?)";
inline constexpr const char* engine_download_unreachable = "The download host could not be reached";
inline constexpr const char* engine_file_truncated = "The download was cut off before the whole file arrived";

// The SHA-256 of the file's content as 64 lowercase hex digits; nothing when
// the file cannot be read.
[[nodiscard]] std::optional<std::string> file_sha256(const std::filesystem::path& path);

// True when `path` is a regular file of exactly `size` bytes whose SHA-256 is
// `sha256` (hex, either case). A file that passes is made executable (0755)
// if it is not, since its path is about to be stored as the engine.
[[nodiscard]] bool verified_engine_present(const std::filesystem::path& path, std::uint64_t size,
                                           std::string_view sha256);

// Sets mode 0755, retrying while a signal interrupts the call; false when it
// cannot be set.
bool make_executable(const std::filesystem::path& path);

// Receives the body into `<target>.part`. The engine at `target` is touched
// only by a successful install(); in every other case, the destructor
// included, the part file is removed.
class EngineFileWriter {
public:
    explicit EngineFileWriter(std::filesystem::path target);
    ~EngineFileWriter();
    EngineFileWriter(const EngineFileWriter&) = delete;
    EngineFileWriter& operator=(const EngineFileWriter&) = delete;

    // Creates or truncates the part file; false when it cannot.
    [[nodiscard]] bool open();
    // Buffers the chunk, writing full buffers out; false on a write error.
    [[nodiscard]] bool write(std::string_view chunk);
    // Flushes and syncs the file, checks that it holds at least `total`
    // bytes and has the SHA-256 `sha256`, makes it executable and renames it
    // over the target. The failure text otherwise: the file texts above, or
    // `verification_failed` for a digest that does not match.
    [[nodiscard]] std::optional<std::string> install(std::uint64_t total, std::string_view sha256,
                                                     const std::string& verification_failed);

    [[nodiscard]] const std::filesystem::path& part_path() const { return part_; }

private:
    bool flush_buffer();
    void discard();

    std::filesystem::path target_;
    std::filesystem::path part_;
    std::vector<char> buffer_;
    int fd_ = -1;
    bool installed_ = false;
};

}  // namespace corvane
