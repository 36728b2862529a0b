#pragma once
// A word of PGN movetext split into what it holds: a termination marker
// glued before it, the move text, a marker glued after it.

#include <cstddef>
#include <string_view>

namespace corvane {

// A word of the movetext as the parts it holds: a termination marker glued
// before it ("1/2d4", "*Nf3", "1-014"), the move text (if any), and a
// marker glued after a move's symbols ("d4*", "Nc6+1/2", "e4*v": what
// follows the marker is in no part).
struct WordParts {
    std::string_view marker_before;
    std::string_view move;
    std::string_view marker_after;
};

// No move begins with a symbol, a move number or a marker, and none ends in
// a marker, so what stands glued there is read as it would be alone: the
// symbols ("[]Qxd5", "=4", "\7") and move numbers ("5Nc6", "5R") are
// notes, the marker ends the game. A word without letters is no move but
// castling with zeros ("0-0"): a move number, a note such as "0:1", or a
// symbol. Linear in the word's length: each step drops what it read.
[[nodiscard]] WordParts pgn_word_parts(std::string_view word);

// Whether `word` is written as some move is, legal or not: SAN, long
// algebraic or coordinates, with lower-case or German and Dutch piece
// letters, or castling ("Kd21", "nulle4", "le4" and "0:1" are not).
[[nodiscard]] bool pgn_word_is_move_shaped(std::string_view word);

// Whether `word` ends in text written as a move ("Ue4", "nulle4"), or is one.
[[nodiscard]] bool pgn_word_ends_move_shaped(std::string_view word);

// What a word right after a '(' tells of it. pgn-extract takes a '('
// followed by a termination marker, a second '(' or two move numbers in a
// row for a variation without moves: it opens nothing and the main line
// goes on. Notes (NAGs, glyphs, symbols) tell nothing.
enum class WordAfterParen : unsigned char { Note, MoveNumber, Marker, Other };
[[nodiscard]] WordAfterParen pgn_word_after_paren(std::string_view word);

// Whether a variation's ')' comes next after `at` on its line (the text may
// run on past the line's end), past blanks and brace comments on that line:
// a termination marker there stays in the variation.
[[nodiscard]] bool pgn_closer_follows(std::string_view text, std::size_t at);

}  // namespace corvane
