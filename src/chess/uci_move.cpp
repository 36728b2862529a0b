/*
 * Turns UCI move text into moves and back. decode_uci checks only the text's form. parse_uci adds
 * the position: it remaps king-onto-rook castling when asked and then tests legality. to_uci
 * writes the two square names and a lower-case promotion letter.
 */
#include "chess/uci_move.h"

#include "chess/movegen.h"

namespace corvane::chess {

Result<Move> decode_uci(std::string_view text) {
    if (text.size() != 4 && text.size() != 5) return Error{"a UCI move has four or five characters"};
    const auto from = parse_square(text.substr(0, 2));
    const auto to = parse_square(text.substr(2, 2));
    if (!from || !to) return Error{"a UCI move starts with two squares"};
    Move m{*from, *to};
    if (text.size() == 5) {
        switch (text[4]) {
        case 'n': m.promotion = PieceKind::Knight; break;
        case 'b': m.promotion = PieceKind::Bishop; break;
        case 'r': m.promotion = PieceKind::Rook; break;
        case 'q': m.promotion = PieceKind::Queen; break;
        default: return Error{"the promotion letter is not n, b, r or q"};
        }
    }
    return m;
}

Result<Move> parse_uci(const Position& pos, std::string_view text, bool allow_king_takes_rook) {
    auto decoded = decode_uci(text);
    if (!decoded) return decoded;
    Move m = *decoded;
    const Color us = pos.side_to_move();
    // Only the side's own king and rook on one rank qualify. For example, White e1h1 (from 4, to
    // 7) becomes 4 to 6 (g1), and e1a1 becomes e1c1.
    if (allow_king_takes_rook && m.promotion == PieceKind::None && pos.piece_at(m.from) == Piece{us, PieceKind::King} &&
        pos.piece_at(m.to) == Piece{us, PieceKind::Rook} && rank_of(m.from) == rank_of(m.to)) {
        const Square base = us == Color::White ? 0 : 56;
        if (m.from == base + 4 && m.to == base + 7)
            m.to = static_cast<Square>(base + 6);
        else if (m.from == base + 4 && m.to == base)
            m.to = static_cast<Square>(base + 2);
    }
    if (!is_legal(pos, m)) {
        // A pawn step to the last rank without a letter is illegal as written. Trying it as a
        // queen promotion tells this case apart from other illegal moves.
        if (m.promotion == PieceKind::None && is_legal(pos, Move{m.from, m.to, PieceKind::Queen}))
            return Error{"a promotion needs its piece letter"};
        return Error{"the move is not legal in the position"};
    }
    return m;
}

std::string to_uci(Move m) {
    std::string out = square_name(m.from) + square_name(m.to);
    // A move without a promotion gets no fifth character.
    switch (m.promotion) {
    case PieceKind::Knight: out += 'n'; break;
    case PieceKind::Bishop: out += 'b'; break;
    case PieceKind::Rook: out += 'r'; break;
    case PieceKind::Queen: out += 'q'; break;
    default: break;
    }
    return out;
}

}  // namespace corvane::chess
