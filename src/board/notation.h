#pragma once
// Conversions between the move and position texts the program passes around:
// UCI moves ("e2e4", "e7e8q"), SAN for display with translated piece letters,
// and FEN. Pure functions of their arguments and the translations.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "chess/position.h"
#include "chess/types.h"
#include "settings/settings_enums.h"
#include "settings/translations.h"

namespace corvane {

// The SAN of a UCI move in `position`, with the piece letters of `language`
// (the translations of knight, bishop, rook, queen and king). Castling is "0-0" / "0-0-0" without check mark, an
// en-passant capture ends in " e.p.", a fifth character makes "=<letter>" on pawn moves and piece captures, and "+" or
// "#" follow a legal move that checks or mates. Nothing when the text is shorter than four characters or the from
// square is empty; characters that name no square read as a1. A move that is not legal gets a text of the same shape
// without a mark.
[[nodiscard]] std::optional<std::string> move_san(const chess::Position& position, std::string_view uci,
                                                  const Translations& translations, Language language);

// The translated letter of a piece named by an English upper-case letter:
// "B", "N", "R", "Q" give bishop, knight, rook, queen; any other text king.
[[nodiscard]] std::string piece_name_for_letter(const Translations& translations, Language language,
                                                std::string_view letter);

// The FEN with its en-passant field made standard: a square on rank 4 becomes
// rank 3 and one on rank 5 becomes rank 6 (the squares of the pawn that just
// advanced two squares become the squares it passed); "-" and squares on ranks
// 3 and 6 stay, so standard FEN comes back unchanged. Fields are rejoined with
// single blanks. A text of fewer than four fields is returned unchanged.
[[nodiscard]] std::string normalize_fen(std::string_view fen);

// "e2e4"; for a pawn of the side on `from` reaching its last rank, the
// promotion letter follows: "n", "b", "r" for those kinds, "q" for a queen
// and for no promotion (PieceKind::None) alike.
[[nodiscard]] std::string uci_move_text(const chess::Position& position, chess::PieceKind promotion, chess::Square from,
                                        chess::Square to);

// Index into the twelve piece images (pawn, rook, knight, bishop, queen, king
// of White, then of Black). PieceKind::None gives the pawn's image.
[[nodiscard]] std::size_t piece_image(chess::PieceKind kind, chess::Color color);

}  // namespace corvane
