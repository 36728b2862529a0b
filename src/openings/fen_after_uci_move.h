#pragma once
// The position after one explorer move, as FEN.

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The six-field FEN after `uci` (from square, to square, and an optional
// fifth letter b, n, r or q for the promotion piece) is played in `fen`; none
// when the FEN does not read, the text is not a move, or the move is illegal.
// Castling must be the king's own two-square step: the king-onto-rook form
// (e1h1) gives none.
[[nodiscard]] std::optional<std::string> fen_after_uci_move(std::string_view fen, std::string_view uci);

}  // namespace corvane
