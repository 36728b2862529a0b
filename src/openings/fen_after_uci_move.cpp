/*
 * Decodes the UCI text, reads the FEN, checks the move is legal, then plays it and writes the new
 * FEN; any failing step gives none.
 */
#include "openings/fen_after_uci_move.h"

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/uci_move.h"

namespace corvane {

std::optional<std::string> fen_after_uci_move(std::string_view fen, std::string_view uci) {
    const auto move = chess::decode_uci(uci);
    if (!move) return std::nullopt;
    auto position = chess::parse_fen(fen);
    if (!position || !chess::is_legal(*position, *move)) return std::nullopt;
    return chess::to_fen(chess::play(*position, *move));
}

}  // namespace corvane
