#include "openings/fen_after_uci_move.h"

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/types.h"

namespace corvane {

namespace {

chess::PieceKind promotion_of(std::string_view uci) {
    // Only a fifth and last letter names a piece; longer texts promote to nothing.
    if (uci.size() != 5) return chess::PieceKind::None;
    switch (uci[4]) {
    case 'b': return chess::PieceKind::Bishop;
    case 'n': return chess::PieceKind::Knight;
    case 'r': return chess::PieceKind::Rook;
    case 'q': return chess::PieceKind::Queen;
    default: return chess::PieceKind::None;
    }
}

}  // namespace

std::optional<std::string> fen_after_uci_move(std::string_view fen, std::string_view uci) {
    if (uci.size() < 4) return std::nullopt;
    auto position = chess::parse_fen(fen);
    if (!position) return std::nullopt;
    const auto from = chess::parse_square(uci.substr(0, 2));
    const auto to = chess::parse_square(uci.substr(2, 2));
    if (!from || !to) return std::nullopt;
    const chess::Move move{*from, *to, promotion_of(uci)};
    if (!chess::is_legal(*position, move)) return std::nullopt;
    return chess::to_fen(chess::play(*position, move));
}

}  // namespace corvane
