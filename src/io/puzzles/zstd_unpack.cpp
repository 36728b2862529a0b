/*
 * Streams a zstd archive into a file through two one-megabyte buffers: unpack_zstd_file opens the
 * archive and a part file beside the target, decode reads, decompresses and writes chunk by chunk,
 * and only a fully decoded, closed part file is renamed over the target; any failure removes the
 * part file.
 */
#include "io/puzzles/zstd_unpack.h"
#include "io/text/fd_write.h"

#include <fcntl.h>
#include <unistd.h>
#include <zstd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace corvane {

namespace {

// Large buffers keep the number of system calls low; both are far above
// the sizes zstd recommends (one block in, one block out).
constexpr std::size_t input_size = 1 << 20;
constexpr std::size_t output_size = 1 << 20;

// Owns a descriptor and closes it on destruction; a holder that closes it itself sets fd to -1
// first, so the destructor skips it.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int value) : fd(value) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
};

struct DStreamFree {
    void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};

std::string errno_text() { return std::strerror(errno); }

// Reads up to `size` bytes; 0 at the end, -1 on failure. An interrupted read is retried.
ssize_t read_some(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

std::optional<UnpackError> decode(int in, int out, const std::atomic<bool>* stop, const UnpackProgress& progress) {
    std::unique_ptr<ZSTD_DStream, DStreamFree> stream(ZSTD_createDStream());
    if (!stream) return UnpackError{UnpackFailure::Decode, "out of memory"};
    ZSTD_initDStream(stream.get());
    std::vector<char> input(input_size);
    std::vector<char> output(output_size);
    // Holds the last return of ZSTD_decompressStream: zero means a frame just ended, so a non-zero
    // value after the last read means the archive stopped mid-frame.
    std::size_t pending = 0;  // non-zero: the current frame is not finished
    bool any_input = false;
    std::uint64_t read_so_far = 0;
    for (;;) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return UnpackError{UnpackFailure::Stopped, {}};
        const ssize_t got = read_some(in, input.data(), input.size());
        if (got < 0) return UnpackError{UnpackFailure::ReadArchive, errno_text()};
        if (got == 0) break;
        any_input = true;
        read_so_far += static_cast<std::uint64_t>(got);
        if (progress) progress(read_so_far);
        ZSTD_inBuffer in_buffer{input.data(), static_cast<std::size_t>(got), 0};
        // Starting true forces at least one decompress call per chunk; a call that fills the whole
        // output buffer may leave output held back, so the loop calls again even with no input
        // left.
        bool output_full = true;
        // Until this input is used up and the decoder holds nothing more back.
        while (in_buffer.pos < in_buffer.size || output_full) {
            ZSTD_outBuffer out_buffer{output.data(), output.size(), 0};
            const std::size_t result = ZSTD_decompressStream(stream.get(), &out_buffer, &in_buffer);
            if (ZSTD_isError(result)) return UnpackError{UnpackFailure::Decode, ZSTD_getErrorName(result)};
            if (!write_all(out, std::string_view(output.data(), out_buffer.pos)))
                return UnpackError{UnpackFailure::WriteOutput, errno_text()};
            output_full = out_buffer.pos == out_buffer.size;
            pending = result;
        }
    }
    // A zero-byte archive never enters the decode loop and leaves pending at zero, so this check
    // keeps it from passing as a success.
    if (!any_input) return UnpackError{UnpackFailure::Decode, "empty archive"};
    if (pending != 0) return UnpackError{UnpackFailure::Decode, "incomplete frame"};
    return std::nullopt;
}

}  // namespace

std::filesystem::path unpack_part_path(const std::filesystem::path& target) {
    std::filesystem::path part = target;
    part += ".part";
    return part;
}

std::optional<UnpackError> unpack_zstd_file(const std::filesystem::path& archive, const std::filesystem::path& target,
                                            const std::atomic<bool>* stop, const UnpackProgress& progress) {
    const FileDescriptor in(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return UnpackError{UnpackFailure::ReadArchive, errno_text()};
    const std::filesystem::path part = unpack_part_path(target);
    std::optional<UnpackError> error;
    {
        // Truncates any part file left by an earlier run; mode 0644 is still filtered by the
        // process umask.
        FileDescriptor out(::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (out.fd < 0) return UnpackError{UnpackFailure::CreateOutput, errno_text()};
        ::posix_fadvise(in.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        error = decode(in.fd, out.fd, stop, progress);
        // Closing here reports write errors that the destructor would drop; exchange sets fd to -1
        // so the destructor does not close it again.
        if (!error && ::close(std::exchange(out.fd, -1)) != 0)
            error = UnpackError{UnpackFailure::WriteOutput, errno_text()};
    }
    std::error_code ignored;
    if (!error) {
        std::error_code renamed;
        // A rename on the same file system replaces an existing target in one step, so the target
        // is either the old file or the whole new one.
        std::filesystem::rename(part, target, renamed);
        if (!renamed) return std::nullopt;
        error = UnpackError{UnpackFailure::WriteOutput, renamed.message()};
    }
    // Reached on every failure after the part file was opened, a failed rename included; errors of
    // the removal itself are ignored.
    std::filesystem::remove(part, ignored);
    return error;
}

}  // namespace corvane
