/*
 * Hashes files with OpenSSL's SHA-256 and moves a downloaded engine into place. file_sha256
 * streams a file through an EVP digest context and returns lowercase hex, and same_digest compares
 * that text with an expected digest. verified_engine_present uses both to accept an engine already
 * on disk. EngineFileWriter buffers a download into the part file, and install flushes, syncs,
 * checks length and digest, marks the file executable and renames it over the target. open must
 * succeed first, since write and install fail while no descriptor is open, and the destructor
 * removes the part file unless install succeeded.
 */
#include "io/engine/engine_download_file.h"

#include "engine/engine_download.h"
#include "io/text/fd_write.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace corvane {

namespace {

// ASCII-only folding that ignores the C locale, so "A7" and "a7" compare equal.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// An expected text that is not SHA-256 hex is rejected even when it equals `actual`; the size
// check runs before std::equal, which reads expected.size() characters of `actual`.
bool same_digest(std::string_view expected, std::string_view actual) {
    return is_sha256_hex(expected) && expected.size() == actual.size() &&
           std::equal(expected.begin(), expected.end(), actual.begin(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

std::optional<std::string> file_sha256(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    // Reads go through a 65536-byte heap block.
    std::vector<unsigned char> block(1 << 16);
    // fread returns 0 both at end of file and on an error, so ferror below is what tells them
    // apart.
    while (const std::size_t read = std::fread(block.data(), 1, block.size(), file.get()))
        if (EVP_DigestUpdate(context.get(), block.data(), read) != 1) return std::nullopt;
    if (std::ferror(file.get())) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::nullopt;
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    // Each byte becomes two digits, high nibble first: 0xA7 gives "a7", so SHA-256's 32 bytes give
    // 64 digits.
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 15]);
    }
    return hex;
}

bool make_executable(const std::filesystem::path& path) {
    int result = 0;
    do {
        result = ::chmod(path.c_str(), 0755);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool verified_engine_present(const std::filesystem::path& path, std::uint64_t size, std::string_view sha256) {
    std::error_code error;
    // With an error_code, file_size reports failure through `error` instead of throwing, so the
    // final `|| error` rejects that case.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) != size || error)
        return false;
    const auto digest = file_sha256(path);
    if (!digest || !same_digest(sha256, *digest)) return false;
    // The result of chmod is ignored, so a verified file counts as present even if it stays
    // non-executable.
    if (::access(path.c_str(), X_OK) != 0) (void)make_executable(path);
    return true;
}

EngineFileWriter::EngineFileWriter(std::filesystem::path target)
    : target_(std::move(target)), part_(target_.string() + ".part") {}

EngineFileWriter::~EngineFileWriter() {
    if (!installed_) discard();
}

void EngineFileWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    std::error_code ignored;
    // Any error is ignored, for example when open never created the part file.
    std::filesystem::remove(part_, ignored);
}

bool EngineFileWriter::open() {
    // O_TRUNC drops the contents of a part file left by an earlier run; O_CLOEXEC keeps the
    // descriptor out of spawned programs.
    fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    buffer_.reserve(engine_write_buffer_size);
    return true;
}

bool EngineFileWriter::flush_buffer() {
    if (buffer_.empty()) return true;
    const bool written = write_all(fd_, std::string_view(buffer_.data(), buffer_.size()));
    // Cleared even when the write failed, so the same bytes are never written twice.
    buffer_.clear();
    return written;
}

bool EngineFileWriter::write(std::string_view chunk) {
    if (fd_ < 0) return false;
    // With 200000 bytes buffered, a 100000-byte chunk first flushes the 200000. A chunk of 262144
    // bytes or more therefore always finds the buffer empty, so the direct write below keeps the
    // bytes in order.
    if (buffer_.size() + chunk.size() > engine_write_buffer_size && !flush_buffer()) return false;
    // A chunk as large as the buffer gains nothing from a copy.
    if (chunk.size() >= engine_write_buffer_size) return write_all(fd_, chunk);
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
    return true;
}

std::optional<std::string> EngineFileWriter::install(std::uint64_t total, std::string_view sha256,
                                                     const std::string& verification_failed) {
    // Also reached on a second call, since the first install leaves fd_ at -1.
    if (fd_ < 0) return engine_file_create_failed;
    // The file must be whole on the disk before it can replace an engine.
    const bool flushed = flush_buffer() && ::fsync(fd_) == 0;
    // Closed even when the flush failed, so the descriptor is always released.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed) return engine_file_finalize_failed;

    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(part_, error);
    // A larger file passes this check. When the size cannot be read, the digest check alone
    // decides.
    if (!error && size < total) return engine_file_truncated;

    // Checked before the file is made executable or named as the engine.
    const auto digest = file_sha256(part_);
    // An unreadable part file also yields `verification_failed`.
    if (!digest || !same_digest(sha256, *digest)) return verification_failed;

    (void)make_executable(part_);
    // The part file sits beside the target, so this replaces an existing engine in one step.
    std::filesystem::rename(part_, target_, error);
    if (error) return engine_file_finalize_failed;
    installed_ = true;
    return std::nullopt;
}

}  // namespace corvane
