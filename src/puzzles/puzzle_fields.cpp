#include "puzzles/puzzle_fields.h"

#include <climits>
#include <cstring>

namespace corvane {

ColumnMap map_puzzle_columns(std::span<const std::string_view> header) {
    ColumnMap map;
    map.field_count = header.size();
    std::array<bool, kPuzzleColumnCount> found{};
    for (std::size_t i = 0; i < header.size(); ++i) {
        for (std::size_t c = 0; c < kPuzzleColumnCount; ++c) {
            if (!found[c] && header[i] == kPuzzleColumnNames[c]) {
                found[c] = true;
                map.index[c] = i;
                break;
            }
        }
    }
    map.complete = true;
    for (bool f : found) map.complete = map.complete && f;
    return map;
}

std::optional<std::int32_t> parse_puzzle_int(std::string_view text) {
    // A sign, then digits: this is the hot path of the search, so no from_chars
    // (which also refuses the '+').
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    while (i + 1 < text.size() && text[i] == '0') ++i;  // leading zeros, keeping one digit
    if (text.size() - i > 10) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool is_valid_utf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Eight ASCII bytes at a time: the common case for puzzle files.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;       // overlong
            else if (c == 0xED) high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;       // overlong
            else if (c == 0xF4) high = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length) return false;
        if (p[1] < low || p[1] > high) return false;
        for (std::size_t i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
        }
        p += length;
    }
    return true;
}

std::optional<RecordErrorKind> puzzle_from_fields(
    const ColumnMap& columns, std::span<const std::string_view> fields, Puzzle& out) {
    if (!columns.complete) return RecordErrorKind::MissingColumn;
    if (fields.size() != columns.field_count) return RecordErrorKind::FieldCount;

    auto number = [&](PuzzleColumn column, std::int32_t& target) {
        auto value = parse_puzzle_int(fields[columns.at(column)]);
        if (value) target = *value;
        return value.has_value();
    };
    if (!number(PuzzleColumn::Rating, out.rating) || !number(PuzzleColumn::RatingDeviation, out.rd) ||
        !number(PuzzleColumn::Popularity, out.popularity) || !number(PuzzleColumn::NbPlays, out.nb_plays)) {
        return RecordErrorKind::BadInteger;
    }

    auto text = [&](PuzzleColumn column, std::string& target) {
        const std::string_view field = fields[columns.at(column)];
        if (!is_valid_utf8(field)) return false;
        target.assign(field);
        return true;
    };
    if (!text(PuzzleColumn::PuzzleId, out.puzzle_id) || !text(PuzzleColumn::Fen, out.fen) ||
        !text(PuzzleColumn::Moves, out.moves) || !text(PuzzleColumn::Themes, out.themes) ||
        !text(PuzzleColumn::GameUrl, out.game_url) || !text(PuzzleColumn::OpeningTags, out.opening_tags)) {
        return RecordErrorKind::InvalidUtf8;
    }
    return std::nullopt;
}

}  // namespace corvane
