/*
 * Turns a header row and record fields into Puzzle values. map_puzzle_columns runs once on the
 * header, and its ColumnMap is passed to puzzle_from_fields for every record. puzzle_from_fields
 * checks the header's completeness and the field count first. It then parses the four number
 * columns with parse_puzzle_int and copies the six text columns after a UTF-8 check.
 */
#include "puzzles/puzzle_fields.h"

#include <climits>

#include "text/utf8.h"

namespace corvane {

ColumnMap map_puzzle_columns(std::span<const std::string_view> header) {
    ColumnMap map;
    map.field_count = header.size();
    // found stops a later header field with the same name from rebinding a column, so the first
    // one wins; the break lets one header field fill at most one column.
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
    // complete is set only when all ten names were seen; the missing columns keep index 0.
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
    // Rejects empty text and a lone sign.
    if (i == text.size()) return std::nullopt;
    while (i + 1 < text.size() && text[i] == '0') ++i;  // leading zeros, keeping one digit
    // Ten digits reach at most 9999999999, which fits in int64, so the loop cannot overflow before
    // the range check.
    if (text.size() - i > 10) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        // The unsigned subtraction wraps for bytes below '0' (a space gives a huge value), so the
        // single test digit > 9 rejects every non-digit.
        const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    // The range is checked after the sign is applied, so "-2147483648" is accepted and
    // "2147483648" is refused.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<RecordErrorKind> puzzle_from_fields(const ColumnMap& columns, std::span<const std::string_view> fields,
                                                  Puzzle& out) {
    if (!columns.complete) return RecordErrorKind::MissingColumn;
    if (fields.size() != columns.field_count) return RecordErrorKind::FieldCount;

    // Writes the target only on success. When an error is returned, out may still hold the fields
    // parsed before it.
    auto number = [&](PuzzleColumn column, std::int32_t& target) {
        auto value = parse_puzzle_int(fields[columns.at(column)]);
        if (value) target = *value;
        return value.has_value();
    };
    // Numbers are checked before texts, so a record with both a bad number and bad UTF-8 reports
    // BadInteger.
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
