/*
 * Converts squares and piece kinds to and from letters and two-character names, using a1 = 0
 * numbering built from file and rank.
 */
#include "chess/types.h"

namespace corvane::chess {

std::string square_name(Square s) {
    if (!is_valid_square(s)) return {};
    return {static_cast<char>('a' + file_of(s)), static_cast<char>('1' + rank_of(s))};
}

std::optional<Square> parse_square(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    const char f = text[0];
    const char r = text[1];
    if (f < 'a' || f > 'h' || r < '1' || r > '8') return std::nullopt;
    // For "e4": file 4, rank 3, so 3 * 8 + 4 = 28.
    return make_square(f - 'a', r - '1');
}

char piece_letter(PieceKind kind) {
    constexpr char kLetters[] = "PNBRQK?";
    // Kinds past None are clamped to the '?' slot of the letter table.
    return kLetters[index(kind) <= 6 ? index(kind) : 6];
}

std::optional<PieceKind> piece_kind_from_letter(char upper_letter) {
    switch (upper_letter) {
    case 'P': return PieceKind::Pawn;
    case 'N': return PieceKind::Knight;
    case 'B': return PieceKind::Bishop;
    case 'R': return PieceKind::Rook;
    case 'Q': return PieceKind::Queen;
    case 'K': return PieceKind::King;
    default: return std::nullopt;
    }
}

char fen_letter(Piece piece) {
    const char upper = piece_letter(piece.kind);
    // Black's letters are shifted into lower case; for example, 'N' - 'A' + 'a' gives 'n'.
    return piece.color == Color::White ? upper : static_cast<char>(upper - 'A' + 'a');
}

}  // namespace corvane::chess
