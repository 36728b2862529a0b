#pragma once
// Basic chess vocabulary: squares, colours, piece kinds, pieces.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::chess {

// a1 = 0, b1 = 1, ..., h8 = 63.
using Square = std::uint8_t;
inline constexpr Square kNoSquare = 64;

enum class Color : std::uint8_t { White = 0, Black = 1 };
enum class PieceKind : std::uint8_t { Pawn = 0, Knight = 1, Bishop = 2, Rook = 3, Queen = 4, King = 5, None = 6 };

struct Piece {
    Color color = Color::White;
    PieceKind kind = PieceKind::None;
    friend constexpr bool operator==(const Piece&, const Piece&) = default;
};

[[nodiscard]] constexpr Color opposite(Color c) { return c == Color::White ? Color::Black : Color::White; }
[[nodiscard]] constexpr int index(Color c) { return static_cast<int>(c); }
[[nodiscard]] constexpr int index(PieceKind k) { return static_cast<int>(k); }

[[nodiscard]] constexpr int file_of(Square s) { return s & 7; }
[[nodiscard]] constexpr int rank_of(Square s) { return s >> 3; }
// File and rank 0..7; the caller keeps them in range.
[[nodiscard]] constexpr Square make_square(int file, int rank) { return static_cast<Square>(rank * 8 + file); }
[[nodiscard]] constexpr bool is_valid_square(int s) { return s >= 0 && s < 64; }

// "e4" for 28; an empty text for a value outside 0..63.
[[nodiscard]] std::string square_name(Square s);
// 28 for "e4"; nothing unless the text is exactly a file letter a-h and a rank digit 1-8.
[[nodiscard]] std::optional<Square> parse_square(std::string_view text);

// Upper-case English letter of a kind: 'P', 'N', 'B', 'R', 'Q', 'K'; '?' for None.
[[nodiscard]] char piece_letter(PieceKind kind);
// The kind of an upper-case English letter PNBRQK; nothing for any other character.
[[nodiscard]] std::optional<PieceKind> piece_kind_from_letter(char upper_letter);
// FEN letter of a piece: upper case for White, lower case for Black.
[[nodiscard]] char fen_letter(Piece piece);

}  // namespace corvane::chess
