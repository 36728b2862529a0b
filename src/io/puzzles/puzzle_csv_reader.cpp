/*
 * Parses the puzzle CSV one byte at a time through a buffer that peek refills; peek also skips a
 * leading byte-order mark once. read_raw_record splits one record into the reused fields_ strings
 * and keeps its starting line, byte offset and length. read_header turns the first record into
 * columns_. read_puzzle_record reads the header before the first record if needed, then maps each
 * later record into a Puzzle, or into a RecordError tagged with the line where that record began.
 */
#include "io/puzzles/puzzle_csv_reader.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace corvane {

PuzzleCsvReader::PuzzleCsvReader(std::unique_ptr<std::istream> in)
    : in_(std::move(in)), buffer_(std::make_unique<std::array<char, 8192>>()) {}

std::optional<PuzzleCsvReader> PuzzleCsvReader::open(const std::filesystem::path& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) return std::nullopt;
    return PuzzleCsvReader(std::move(file));
}

PuzzleCsvReader PuzzleCsvReader::from_text(std::string text) {
    return PuzzleCsvReader(std::make_unique<std::istringstream>(std::move(text), std::ios::binary));
}

int PuzzleCsvReader::peek() {
    // The buffer is refilled only once every byte in it has been handed out.
    if (pos_ == len_) {
        if (eof_) return -1;
        in_->read(buffer_->data(), static_cast<std::streamsize>(buffer_->size()));
        len_ = static_cast<std::size_t>(in_->gcount());
        pos_ = 0;
        // A read shorter than the buffer means the stream is exhausted, so later calls return -1
        // without reading again.
        if (len_ < buffer_->size()) eof_ = true;
        if (!started_) {
            started_ = true;
            // A byte-order mark is not part of the first column name.
            if (len_ >= 3 && std::string_view(buffer_->data(), 3) == "\xEF\xBB\xBF") {
                pos_ = 3;
                consumed_ += 3;
            }
        }
        // Still empty after refilling (empty input, or input holding only the byte-order mark)
        // means the end.
        if (pos_ == len_) return -1;
    }
    // Bytes are returned as 0 to 255, so a high byte can never be mistaken for the end marker -1.
    return static_cast<unsigned char>((*buffer_)[pos_]);
}

int PuzzleCsvReader::next() {
    const int c = peek();
    if (c >= 0) {
        ++pos_;
        ++consumed_;
    }
    return c;
}

PuzzleCsvReader::Raw PuzzleCsvReader::read_raw_record() {
    // Blank lines hold no record.
    for (;;) {
        const int c = peek();
        if (c < 0) return Raw::End;
        if (c == '\n') {
            next();
            ++line_;
        } else if (c == '\r') {
            next();
            // CR LF counts as one line end, not two.
            if (peek() == '\n') next();
            ++line_;
        } else {
            break;
        }
    }
    // The record's line is taken before its fields are read, because quoted fields may contain
    // line breaks that advance line_.
    record_line_ = line_;
    record_start_ = consumed_;
    stored_ = 0;
    field_count_ = 0;
    for (;;) {
        // fields_ only grows. Earlier strings are reused, keeping their capacity for later
        // records, and field_count_ says how many of them belong to the current record.
        if (field_count_ == fields_.size()) fields_.emplace_back();
        std::string& field = fields_[field_count_++];
        field.clear();
        if (peek() == '"') {
            next();
            for (;;) {
                const int c = next();
                if (c < 0) return Raw::UnclosedQuote;
                if (c == '"') {
                    // A quote followed by another quote keeps one quote and stays inside the
                    // field; a quote followed by anything else ends the quoted part.
                    if (peek() != '"') break;
                    next();
                } else if (c == '\n') {
                    ++line_;
                } else if (c == '\r' && peek() != '\n') {
                    ++line_;
                }
                keep(field, c);
            }
            // Text after the closing quote joins the field as it stands.
        }
        for (;;) {
            const int c = peek();
            if (c < 0) {
                // A record that ends at end of input has no terminator, so its length is measured
                // up to the last byte.
                record_length_ = consumed_ - record_start_;
                return Raw::Record;
            }
            if (c == ',') {
                next();
                break;
            }
            if (c == '\n' || c == '\r') {
                // The length is taken before the line end is consumed, so it excludes the
                // terminator. This is the value checked against kMaxRecordBytes.
                record_length_ = consumed_ - record_start_;
                next();
                if (c == '\r' && peek() == '\n') next();
                ++line_;
                return Raw::Record;
            }
            next();
            keep(field, c);
        }
    }
}

void PuzzleCsvReader::keep(std::string& field, int c) {
    // Past the record bound the text is dropped; the record is an error anyway.
    if (stored_ >= kMaxRecordBytes) return;
    ++stored_;
    field.push_back(static_cast<char>(c));
}

void PuzzleCsvReader::read_header() {
    header_read_ = true;
    const Raw raw = read_raw_record();
    // Without a readable header row no record can be mapped.
    if (raw != Raw::Record || record_length_ > kMaxRecordBytes) return;
    // These views point into fields_ and are only valid until the next read_raw_record, so they
    // are used at once.
    std::vector<std::string_view> names(fields_.begin(), fields_.begin() + static_cast<long>(field_count_));
    columns_ = map_puzzle_columns(names);
}

const ColumnMap& PuzzleCsvReader::columns() {
    if (!header_read_) read_header();
    return columns_;
}

std::optional<PuzzleRecord> read_puzzle_record(PuzzleCsvReader& reader) {
    if (!reader.header_read_) reader.read_header();
    switch (reader.read_raw_record()) {
    case PuzzleCsvReader::Raw::End: return std::nullopt;
    case PuzzleCsvReader::Raw::UnclosedQuote:
        return PuzzleRecord{RecordError{RecordErrorKind::UnclosedQuote, reader.record_line_}};
    case PuzzleCsvReader::Raw::Record: break;
    }
    // The header is read before this record, so a header row is never returned as a puzzle.
    if (reader.record_length_ > kMaxRecordBytes) {
        return PuzzleRecord{RecordError{RecordErrorKind::TooLong, reader.record_line_}};
    }
    std::array<std::string_view, 64> small;
    std::vector<std::string_view> large;
    std::span<std::string_view> views;
    // Up to 64 fields are viewed from a stack array; longer records use a heap vector, and views
    // points at whichever one is in use.
    if (reader.field_count_ <= small.size()) {
        views = std::span(small.data(), reader.field_count_);
    } else {
        large.resize(reader.field_count_);
        views = large;
    }
    for (std::size_t i = 0; i < reader.field_count_; ++i) views[i] = reader.fields_[i];
    Puzzle puzzle;
    if (auto error = puzzle_from_fields(reader.columns_, views, puzzle)) {
        return PuzzleRecord{RecordError{*error, reader.record_line_}};
    }
    return PuzzleRecord{std::move(puzzle)};
}

}  // namespace corvane
