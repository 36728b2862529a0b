/*
 * Parses the table into move-text lines and names a game by the longest line its move text starts
 * with, matching whole words only.
 */
#include "openings/opening_lines.h"

#include <algorithm>

#include "openings/opening_dictionary.h"
#include "text/scramble.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

namespace {

// Rejoins the words with single blanks so that a line's moves compare byte for byte with the
// game's blank-joined text.
std::string join_words(std::string_view text) {
    std::string out;
    for (const std::string_view word : split_words(text)) {
        if (!out.empty()) out += ' ';
        out.append(word);
    }
    return out;
}

// Counts blanks plus one, relying on the single-blank form join_words produces.
std::size_t word_count(const std::string& text) {
    return text.empty() ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
}

}  // namespace

std::vector<OpeningLine> opening_lines(std::string_view scrambled_table, std::string_view key) {
    std::vector<OpeningLine> lines;
    const std::string table = valid_utf8(unscramble_bytes(scrambled_table, key));
    for (std::string_view line : split(table, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto fields = split(line, '|');
        if (fields.size() < 2) continue;
        lines.push_back({join_words(fields[0]), std::string(fields[1]),
                         fields.size() > 2 ? std::string(fields[2]) : std::string()});
    }
    return lines;
}

std::string opening_name_for_moves(const std::vector<OpeningLine>& lines, const std::string& game) {
    const OpeningLine* best = nullptr;
    std::size_t best_count = 0;
    for (const auto& line : lines) {
        if (line.moves.empty() || game.compare(0, line.moves.size(), line.moves) != 0) continue;
        // The character after the prefix must be a blank, so line "e4 e" does not match game "e4
        // e5".
        if (game.size() != line.moves.size() && game[line.moves.size()] != ' ') continue;
        const std::size_t count = word_count(line.moves);
        // With the greater-or-equal test, the later line in the table wins among equally long
        // matches.
        if (!best || count >= best_count) {
            best = &line;
            best_count = count;
        }
    }
    // No line matched, including when the game is empty.
    if (!best) return "Starting Position";
    return opening_display_name(best->name, best->variation);
}

}  // namespace corvane
