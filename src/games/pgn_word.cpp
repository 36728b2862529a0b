#include "games/pgn_word.h"

#include <algorithm>

#include "games/result_marker.h"

namespace corvane {

namespace {

bool is_ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The termination marker that starts `word`, or an empty view.
std::string_view leading_marker(std::string_view word) {
    for (const std::string_view marker : {"1/2-1/2", "1-0", "0-1", "1/2", "*"})
        if (word.starts_with(marker)) return word.substr(0, marker.size());
    return {};
}

}  // namespace

WordParts pgn_word_parts(std::string_view word) {
    WordParts parts;
    if (is_result_marker(word)) {
        parts.marker_before = word;
        return parts;
    }
    for (bool dropped = true; dropped && !word.empty();) {
        dropped = false;
        if (const std::string_view marker = leading_marker(word); !marker.empty()) {
            // Only the first marker tells the result.
            if (parts.marker_before.empty()) parts.marker_before = marker;
            word.remove_prefix(marker.size());
            dropped = true;
        } else if (word[0] == '\\' && word.size() > 1 && is_ascii_alnum(word[1]) && (word[1] < '0' || word[1] > '9')) {
            // A backslash may escape the letter after it ("\Nc6" read as
            // "c6"): which move is meant cannot be told, so the game stops.
            parts.move = word;
            return parts;
        } else if (!is_ascii_alnum(word[0])) {
            word.remove_prefix(1);
            dropped = true;
        } else if (word[0] >= '0' && word[0] <= '9') {
            // A move number glued before a move or a symbol; not castling's
            // zeros ("0-0") nor a marker's figures ("1/2").
            std::size_t digits = 0;
            while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
            if (digits < word.size() && word[digits] != '-' && word[digits] != '/' && word[digits] != ':') {
                word.remove_prefix(digits);
                dropped = true;
            }
        }
    }
    // A marker after a move's symbols ("d4+1/2", "d4!1-0"), or a "*" after
    // anything ("d4*"): after a move's digit, "1-0" would be part of a word.
    for (std::size_t at = 1; at < word.size() && parts.marker_after.empty(); ++at) {
        if (word[at] != '*' && word[at] != '1' && word[at] != '0') continue;
        const std::string_view marker = leading_marker(word.substr(at));
        if (marker.empty() || (marker != "*" && is_ascii_alnum(word[at - 1]))) continue;
        // What is glued after the marker is no part of this game.
        parts.marker_after = marker;
        word = word.substr(0, at);
    }
    const bool letters = std::any_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    // Castling written with zeros, signs and glyphs after it ("0-0+=+").
    const std::string_view zeros = word.substr(0, word.find_first_not_of("0-"));
    const bool zeros_castling = zeros.find('0') != std::string_view::npos && zeros.find('-') != std::string_view::npos &&
                                word.find_first_not_of("0-+#!?=/") == std::string_view::npos;
    if (letters || zeros_castling) parts.move = word;
    return parts;
}

bool pgn_word_is_move_shaped(std::string_view word) {
    const auto ends_with_any = [&](std::string_view signs) {
        return !word.empty() && signs.find(word.back()) != std::string_view::npos;
    };
    // Signs and glyphs glued after a move ("Nf3+-"), or a capture sign
    // ("e4x"), annotate it; a quote or a bracket does not ("ed\"]" is the
    // tail of a tag pair).
    while (ends_with_any("+#!?=/-")) word.remove_suffix(1);
    if (word.size() > 2 && word.back() == 'x') word.remove_suffix(1);
    if (word.size() > 2 && (word.ends_with("ch") || word.ends_with("ep"))) word.remove_suffix(2);
    if (word.empty() || word.size() > 12) return false;
    const auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto rank = [](char c) { return c >= '1' && c <= '8'; };
    // Castling, with letters or zeros, with dashes or without.
    std::size_t circles = 0, i = 0;
    while (i < word.size() && (word[i] == 'O' || word[i] == '0' || word[i] == 'o')) {
        ++circles;
        if (++i < word.size() && word[i] == '-') ++i;
    }
    if (i == word.size() && word.back() != '-') return circles == 2 || circles == 3;
    // A pawn capture by its files ("ed", "exd"), which are neighbours.
    const auto neighbours = [&](char a, char b) { return file(a) && file(b) && (a - b == 1 || b - a == 1); };
    if (word.size() == 2 && neighbours(word[0], word[1])) return true;
    if (word.size() == 3 && (word[1] == 'x' || word[1] == ':') && neighbours(word[0], word[2])) return true;
    // The promotion ("=Q", "Q", "(Q)"), the square, then from the end: a capture
    // sign or dash, the square or file or rank it came from, the piece.
    const std::string_view promoted = "NBRQnbrq";
    if (word.size() > 3 && word.ends_with(')') && word[word.size() - 3] == '(' &&
        promoted.find(word[word.size() - 2]) != std::string_view::npos) {
        word.remove_suffix(3);
    } else if (word.size() > 2 && promoted.find(word.back()) != std::string_view::npos &&
               (word[word.size() - 2] == '=' || rank(word[word.size() - 2]))) {
        word.remove_suffix(1);
        if (word.back() == '=') word.remove_suffix(1);
    }
    if (word.size() < 2 || !file(word[word.size() - 2]) || !rank(word.back())) return false;
    word.remove_suffix(2);
    if (ends_with_any("x:-")) word.remove_suffix(1);
    if (!word.empty() && rank(word.back())) word.remove_suffix(1);
    if (!word.empty() && file(word.back())) word.remove_suffix(1);
    if (ends_with_any("PNBRQKDTLSnbrqk")) word.remove_suffix(1);
    return word.empty();
}

bool pgn_word_ends_move_shaped(std::string_view word) {
    if (pgn_word_is_move_shaped(word)) return true;
    // The end of a word ("Ue4"): one that names a square, as words such as
    // "Accepted" end in letters that could be a pawn's capture, and with no
    // symbols after it but signs ("Va3\"]" is the tail of a tag pair).
    while (!word.empty() && (word.back() == '+' || word.back() == '#' || word.back() == '!' || word.back() == '?'))
        word.remove_suffix(1);
    if (word.empty() || !is_ascii_alnum(word.back())) return false;
    for (std::size_t from = word.size() > 14 ? word.size() - 14 : 1; from + 2 <= word.size(); ++from) {
        const std::string_view end = word.substr(from);
        if (end.find_first_of("12345678") != std::string_view::npos && pgn_word_is_move_shaped(end)) return true;
    }
    return false;
}

WordAfterParen pgn_word_after_paren(std::string_view word) {
    if (word.empty() || word[0] == '$') return WordAfterParen::Note;
    if (!pgn_word_parts(word).marker_before.empty()) return WordAfterParen::Marker;
    if (std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return WordAfterParen::MoveNumber;
    if (std::none_of(word.begin(), word.end(), is_ascii_alnum)) return WordAfterParen::Note;
    return WordAfterParen::Other;
}

bool pgn_closer_follows(std::string_view text, std::size_t at) {
    for (std::size_t i = at; i < text.size() && text[i] != '\n';) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '{') {
            const std::size_t close = text.find('}', i);
            // A comment that runs onto the next line: the splitter, which
            // reads a line at a time, looks no further either.
            if (close == std::string_view::npos || text.substr(i, close - i).find('\n') != std::string_view::npos)
                return false;
            i = close + 1;
        } else {
            return c == ')';
        }
    }
    return false;
}

}  // namespace corvane
