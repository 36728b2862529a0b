/*
 * Builds the FEN-prefix-to-name map by unscrambling the table and replaying each line's SAN moves
 * from the start position. The display name is stored under three keys of decreasing detail.
 */
#include "openings/opening_dictionary.h"

#include <vector>

#include "chess/fen.h"
#include "chess/san.h"
#include "text/scramble.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

namespace {

// Returns none at the first move that does not parse in the current position, so a bad line yields
// no partial position.
std::optional<chess::Position> play_line(std::string_view moves) {
    auto position = chess::Position::start();
    for (const std::string_view san : split_words(moves)) {
        // The move list writes an en-passant capture as "exd6 e.p."; the
        // mark is part of the move before it.
        if (san == "e.p.") continue;
        const auto move = chess::parse_san(position, san);
        if (!move) return std::nullopt;
        position = chess::play(position, *move);
    }
    return position;
}

}  // namespace

std::string opening_display_name(std::string_view name, std::string_view variation) {
    // The line's own name, as every path that names the opening shows it.
    std::string out(name);
    if (!variation.empty()) out += " | " + std::string(variation);
    return out;
}

OpeningDictionary build_opening_dictionary(std::string_view scrambled_table, std::string_view key) {
    OpeningDictionary dictionary;
    const std::string table = valid_utf8(unscramble_bytes(scrambled_table, key));
    for (std::string_view line : split(table, '\n')) {
        // Strips a trailing carriage return so lines ending in CR LF give the same fields.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto fields = split(line, '|');
        // Lines with no name field are skipped; a third field is the variation.
        if (fields.size() < 2) continue;
        const auto position = play_line(fields[0]);
        if (!position) continue;
        const std::string name = opening_display_name(fields[1], fields.size() > 2 ? fields[2] : std::string_view{});
        const std::string fen_text = chess::to_fen(*position);
        const auto fen = split(fen_text, ' ');
        const std::string side_key = std::string(fen[0]) + " " + std::string(fen[1]);
        const std::string castling_key = side_key + " " + std::string(fen[2]);
        // Plain assignment lets a later line overwrite these two keys, while emplace below keeps
        // the first line's name for the shorter key.
        dictionary[castling_key + " " + std::string(fen[3])] = name;
        dictionary[castling_key + " -"] = name;
        dictionary.emplace(side_key, name);
    }
    return dictionary;
}

}  // namespace corvane
