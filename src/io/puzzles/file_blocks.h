#pragma once
// A window of a file read into memory with pread, movable along the file. Used
// by the puzzle scan: each worker owns one, so memory stays a few blocks per
// thread whatever the file size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "puzzles/csv_block_parser.h"

namespace corvane {

// An open file for positioned reads from several threads.
class ReadOnlyFile {
public:
    [[nodiscard]] static std::optional<ReadOnlyFile> open(const std::filesystem::path& path);
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    [[nodiscard]] std::uint64_t size() const { return size_; }
    // Reads up to `length` bytes at `offset`; the count read (short only at the
    // end of the file), or nothing on a read error.
    [[nodiscard]] std::optional<std::size_t> read_at(std::uint64_t offset, char* into, std::size_t length) const;
    // Makes every read that reaches `offset` fail (tests of read errors).
    void fail_reads_from(std::uint64_t offset) { failing_from_ = offset; }

private:
    ReadOnlyFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t failing_from_ = UINT64_MAX;
};

class FileWindow {
public:
    FileWindow(const ReadOnlyFile& file, std::size_t capacity);

    // Fills the window with up to `read_size` bytes of the file from `offset`
    // on (a whole window when larger); false on a read error.
    [[nodiscard]] bool load(std::uint64_t offset, std::size_t read_size = SIZE_MAX);
    // Drops the bytes before `keep_from` and reads on after the rest, as many
    // bytes as the last load asked for (at least 64 KiB) while they fit; false
    // on a read error.
    [[nodiscard]] bool advance(std::size_t keep_from);

    [[nodiscard]] csv_block::Block block() const { return {data_.get(), length_, at_eof()}; }
    [[nodiscard]] std::uint64_t base() const { return base_; }  // file offset of byte 0
    [[nodiscard]] std::size_t length() const { return length_; }
    [[nodiscard]] bool at_eof() const { return base_ + length_ >= file_->size() || short_read_; }
    [[nodiscard]] const char* data() const { return data_.get(); }

private:
    const ReadOnlyFile* file_;
    std::size_t capacity_;
    std::unique_ptr<char[]> data_;
    std::uint64_t base_ = 0;
    std::size_t length_ = 0;
    std::size_t step_ = 0;
    bool short_read_ = false;  // the file shrank under us: treat this as its end
};

}  // namespace corvane
