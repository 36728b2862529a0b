/*
 * Reads and writes move text. parse_san is the strict reader: it strips check and annotation
 * marks, splits the text by hand, works out the few squares the named piece could come from, and
 * keeps those whose move leaves the king safe. parse_pgn_move first tries parse_san on the raw
 * text. If that fails, it strips more endings, reads castling runs, and tries one or two readings
 * of the first letter. read_shape turns each reading into a MoveShape, and match_shape checks it
 * against every legal move. to_san writes a legal move, using the full legal move list to decide
 * disambiguation.
 */
#include "chess/san.h"

#include <algorithm>
#include <optional>

#include "chess/movegen.h"

namespace corvane::chess {

namespace {

Error san_error(std::string reason) { return Error{std::move(reason)}; }

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Pieces of the side to move and of the given kind that could reach `to` by their own moves
// (pins and checks not yet considered). Pawns are handled by the caller.
Bitboard piece_sources(const Position& pos, PieceKind kind, Square to) {
    const Bitboard ours = pos.pieces(pos.side_to_move(), kind);
    const Bitboard occ = pos.occupied();
    // The attack sets are taken from the destination outward. This works because these pieces move
    // symmetrically: a piece on X reaches `to` exactly when a piece of that kind on `to` would
    // reach X.
    switch (kind) {
    case PieceKind::Knight: return knight_attacks(to) & ours;
    case PieceKind::Bishop: return bishop_attacks(to, occ) & ours;
    case PieceKind::Rook: return rook_attacks(to, occ) & ours;
    case PieceKind::Queen: return queen_attacks(to, occ) & ours;
    case PieceKind::King: return king_attacks(to) & ours;
    default: return 0;
    }
}

Result<Move> parse_castling(const Position& pos, bool kingside) {
    // base is the first square of the mover's back rank. The king goes from base + 4 to base + 6
    // or base + 2; for Black kingside that is 60 to 62.
    const Square base = pos.side_to_move() == Color::White ? 0 : 56;
    const Move m{static_cast<Square>(base + 4), static_cast<Square>(base + (kingside ? 6 : 2))};
    if (pos.kind_at(m.from) != PieceKind::King || !is_legal(pos, m))
        return san_error(kingside ? "castling kingside is not legal here" : "castling queenside is not legal here");
    return m;
}

// A move text of parse_pgn_move without its piece letter: what it says of the move.
struct MoveShape {
    // -1 means the text did not give this part; given files and ranks are 0..7.
    int from_file = -1;
    int from_rank = -1;
    int to_file = -1;
    int to_rank = -1;  // none with a file: a pawn's capture named by its files ("ed")
    PieceKind promotion = PieceKind::None;
};

bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank(char c) { return c >= '1' && c <= '8'; }

// Promotion letters: English, German and Dutch in upper case ('P' is the Dutch knight, not a
// pawn: no pawn is promoted to), English in lower case.
PieceKind promotion_letter(char c) {
    switch (c) {
    case 'Q': case 'D': case 'q': return PieceKind::Queen;
    case 'R': case 'T': case 'r': return PieceKind::Rook;
    case 'B': case 'L': case 'b': return PieceKind::Bishop;
    case 'N': case 'S': case 'P': case 'n': return PieceKind::Knight;
    default: return PieceKind::None;
    }
}

// [from file][from rank][x : -]to-file[to-rank][[=]promotion], or nothing.
std::optional<MoveShape> read_shape(std::string_view text) {
    MoveShape shape;
    if (text.size() >= 2) {
        const char last = text.back();
        const char before = text[text.size() - 2];
        // A lower-case letter after a file would be a file of its own ("ab").
        const bool upper = last >= 'A' && last <= 'Z';
        // A promotion letter counts only when it is upper case or follows a rank digit or '='. So
        // "e8q" reads as a queen promotion, while "ab" stays two files.
        if (promotion_letter(last) != PieceKind::None && (upper || is_rank(before) || before == '=')) {
            shape.promotion = promotion_letter(last);
            text.remove_suffix(1);
            if (text.back() == '=') text.remove_suffix(1);
        }
    }
    // The destination is either a file and rank, or a lone file, which is kept only for a pawn's
    // capture by files.
    if (text.size() >= 2 && is_file(text[text.size() - 2]) && is_rank(text.back())) {
        shape.to_file = text[text.size() - 2] - 'a';
        shape.to_rank = text.back() - '1';
        text.remove_suffix(2);
    } else if (!text.empty() && is_file(text.back())) {
        shape.to_file = text.back() - 'a';
        text.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    // At most one separator between the from part and the destination is dropped.
    if (!text.empty() && (text.back() == 'x' || text.back() == ':' || text.back() == '-')) text.remove_suffix(1);
    if (!text.empty() && is_file(text[0])) {
        shape.from_file = text[0] - 'a';
        text.remove_prefix(1);
    }
    if (!text.empty() && is_rank(text[0])) {
        shape.from_rank = text[0] - '1';
        text.remove_prefix(1);
    }
    // Any character left unread, such as a second piece letter, rejects the shape.
    if (!text.empty()) return std::nullopt;
    // Files alone name a pawn's capture from one to the other.
    if (shape.to_rank < 0 && (shape.from_file < 0 || shape.from_rank >= 0)) return std::nullopt;
    return shape;
}

// The one legal move of `kind` (a pawn, or with `kind` None any piece named by its whole from
// square) that `shape` names.
Result<Move> match_shape(const Position& pos, const MoveShape& shape, PieceKind kind) {
    // Without a piece letter, a text that names a whole from square ("g1f3", "e1g1") may be any
    // piece; any other text must be a pawn move.
    const bool from_square = shape.from_file >= 0 && shape.from_rank >= 0;
    if (kind == PieceKind::None && !from_square) kind = PieceKind::Pawn;
    int found = 0;
    Move result{};
    for (const Move& m : legal_moves(pos)) {
        const PieceKind piece = pos.kind_at(m.from);
        if (kind != PieceKind::None && piece != kind) continue;
        if (shape.from_file >= 0 && file_of(m.from) != shape.from_file) continue;
        if (shape.from_rank >= 0 && rank_of(m.from) != shape.from_rank) continue;
        // Castling may also be written as the king's step onto its rook.
        const int to_file = file_of(m.to);
        const bool castles = piece == PieceKind::King && is_castling(pos, m);
        // For example, "e1h1" has to_file 7. The castling move e1g1 has to_file 6, so it still
        // matches through onto_rook.
        const bool onto_rook = castles && shape.to_file == (to_file == 6 ? 7 : 0);
        if (shape.to_file != to_file && !onto_rook) continue;
        if (shape.to_rank >= 0 && shape.to_rank != rank_of(m.to)) continue;
        // A lone-file destination matches only a pawn moving to another file, that is, a capture.
        if (shape.to_rank < 0 && (piece != PieceKind::Pawn || file_of(m.from) == to_file)) continue;
        // A pawn reaching the last rank without a named piece becomes a queen.
        if (shape.promotion != PieceKind::None ? m.promotion != shape.promotion
                                               : m.promotion != PieceKind::None && m.promotion != PieceKind::Queen)
            continue;
        result = m;
        ++found;
    }
    // found counts every matching legal move, so two fits are reported as ambiguous instead of
    // picking one.
    if (found == 0) return san_error("no legal move matches");
    if (found > 1) return san_error("the move is ambiguous");
    return result;
}

}  // namespace

Result<Move> parse_pgn_move(const Position& pos, std::string_view text) {
    // Standard SAN takes the strict path, including its check that a claimed e.p. really is one.
    if (auto move = parse_san(pos, text)) return move;
    // Endings are stripped repeatedly until none applies, so marks may come in any order, as in
    // "exd6e.p.+!".
    for (bool stripped = true; stripped && !text.empty();) {
        stripped = false;
        const char last = text.back();
        if (last == '+' || last == '#' || last == '!' || last == '?') {
            text.remove_suffix(1);
            stripped = true;
        } else if (ends_with(text, "e.p.") || (text.size() > 2 && ends_with(text, "ep"))) {
            text.remove_suffix(ends_with(text, "ep") ? 2 : 4);
            stripped = true;
        } else if (text.size() > 2 && ends_with(text, "ch") && (is_rank(text[text.size() - 3]) ||
                                                                 (text[text.size() - 3] >= 'A' && text[text.size() - 3] <= 'Z'))) {
            // The old "ch" for check, after a square, a promotion or castling ("Qa5ch", "O-Och").
            text.remove_suffix(2);
            stripped = true;
        }
    }
    if (text.empty()) return san_error("empty move");

    // Castling as any run of two or three of 'O', 'o' and '0', with or without dashes.
    if (text.find_first_not_of("Oo0-") == std::string_view::npos) {
        // Dashes are not counted. "O-O", "OO" and "0-0" give 2 (kingside), "O-O-O" gives 3
        // (queenside), and any other count is refused.
        const auto circles = text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '-'));
        if (circles == 2 || circles == 3) return parse_castling(pos, circles == 2);
        return san_error("unreadable castling");
    }

    // The kinds the first letter may stand for, tried in order; None: no piece letter.
    PieceKind kinds[2] = {PieceKind::None, PieceKind::None};
    // readings is the number of entries of kinds to try. A first letter with no case here leaves
    // the whole text read as a pawn move or a from-square move.
    std::size_t readings = 1;
    switch (text[0]) {
    case 'K': case 'k': kinds[0] = PieceKind::King; break;
    case 'Q': case 'D': case 'q': kinds[0] = PieceKind::Queen; break;
    case 'R': case 'T': case 'r': kinds[0] = PieceKind::Rook; break;
    case 'B': case 'L': kinds[0] = PieceKind::Bishop; break;
    case 'N': case 'S': case 'n': kinds[0] = PieceKind::Knight; break;
    case 'P':
        // The Dutch knight where one fits, else the English pawn.
        kinds[0] = PieceKind::Knight;
        kinds[1] = PieceKind::Pawn;
        readings = 2;
        break;
    case 'b':
        // The b-file's pawn first, as in SAN; else a bishop.
        kinds[1] = PieceKind::Bishop;
        readings = 2;
        break;
    default: break;
    }
    // This error is returned when no reading yields a shape.
    Result<Move> move = san_error("unreadable move text");
    for (std::size_t i = 0; i < readings; ++i) {
        const bool letter = kinds[i] != PieceKind::None;
        const auto shape = read_shape(letter ? text.substr(1) : text);
        if (!shape) continue;
        // A reading with a piece letter needs a full destination square; a lone file is kept for
        // pawns.
        if (letter && shape->to_rank < 0) continue;
        auto found = match_shape(pos, *shape, kinds[i]);
        if (found) return found;
        // When every reading fails, the first reading's reason is reported, because it is the
        // preferred meaning of the letter.
        if (i == 0) move = std::move(found);
    }
    return move;
}

Result<Move> parse_san(const Position& pos, std::string_view san) {
    // Trailing decorations, in any order: check and mate marks, annotation marks, "e.p.".
    bool claims_en_passant = false;
    // Endings are stripped in a loop so that '+', '#', '!', '?' and "e.p." may appear in any
    // order.
    for (bool stripped = true; stripped && !san.empty();) {
        stripped = false;
        const char last = san.back();
        if (last == '+' || last == '#' || last == '!' || last == '?') {
            san.remove_suffix(1);
            stripped = true;
        } else if (ends_with(san, "e.p.")) {
            san.remove_suffix(4);
            // "exd6 e.p." loses the space before the e.p. mark as well.
            if (!san.empty() && san.back() == ' ') san.remove_suffix(1);
            claims_en_passant = true;
            stripped = true;
        }
    }
    if (san.empty()) return san_error("empty move");

    if (san == "O-O" || san == "0-0") return parse_castling(pos, true);
    if (san == "O-O-O" || san == "0-0-0") return parse_castling(pos, false);

    // Shape: [piece] [from file] [from rank] [x] to-file to-rank [[=] promotion].
    PieceKind kind = PieceKind::Pawn;
    std::size_t i = 0;
    // Only an upper-case non-pawn letter marks a piece; i then skips it.
    if (const auto k = piece_kind_from_letter(san[0]); k && *k != PieceKind::Pawn) {
        kind = *k;
        i = 1;
    }
    PieceKind promotion = PieceKind::None;
    // A trailing letter is a promotion only for a pawn move, and never a king or pawn; "e8Q" and
    // "e8=Q" both give Queen.
    if (kind == PieceKind::Pawn && san.size() >= 2) {
        const auto p = piece_kind_from_letter(san.back());
        if (p && *p != PieceKind::Pawn && *p != PieceKind::King) {
            promotion = *p;
            san.remove_suffix(1);
            if (san.back() == '=') san.remove_suffix(1);
        }
    }
    if (san.size() < i + 2) return san_error("no destination square");
    // The last two characters must be the destination. Everything between the piece letter and the
    // destination is left in middle.
    const auto to_square = parse_square(san.substr(san.size() - 2));
    if (!to_square) return san_error("no destination square");
    const Square to = *to_square;
    std::string_view middle = san.substr(i, san.size() - 2 - i);
    bool claims_capture = false;
    if (!middle.empty() && middle.back() == 'x') {
        claims_capture = true;
        middle.remove_suffix(1);
    }
    int from_file = -1;
    int from_rank = -1;
    if (!middle.empty() && middle[0] >= 'a' && middle[0] <= 'h') {
        from_file = middle[0] - 'a';
        middle.remove_prefix(1);
    }
    if (!middle.empty() && middle[0] >= '1' && middle[0] <= '8') {
        from_rank = middle[0] - '1';
        middle.remove_prefix(1);
    }
    if (!middle.empty()) return san_error("unreadable move text");

    const Color us = pos.side_to_move();
    // Moves onto one's own piece are refused here; king-onto-rook castling is read only by
    // parse_pgn_move.
    if (pos.pieces(us) & square_bb(to)) return san_error("the destination holds a piece of the side to move");
    // The raw en-passant square is used, so a capture there is accepted even with no piece on it;
    // the king-safety test below decides legality.
    const bool ep_target = kind == PieceKind::Pawn && to == pos.en_passant_raw();
    const bool target_occupied = (pos.pieces(opposite(us)) & square_bb(to)) != 0;
    if (claims_capture && !target_occupied && !ep_target) return san_error("nothing to capture on the destination");

    Bitboard sources = 0;
    if (kind == PieceKind::Pawn) {
        const Bitboard pawns = pos.pieces(us, PieceKind::Pawn);
        // back is one rank toward the mover's own side: -8 for White, +8 for Black.
        const int back = us == Color::White ? -8 : 8;
        if (from_rank >= 0) return san_error("a pawn move names no rank of departure");
        if (from_file >= 0) {
            if (from_file != file_of(to) - 1 && from_file != file_of(to) + 1)
                return san_error("a pawn captures on a neighbouring file");
            if (!target_occupied && !ep_target) return san_error("nothing to capture on the destination");
            // For example, White exd5: to = 35, back = -8, from_file 4, file 3, so from = 35 - 8 +
            // 1 = 28 (e4).
            const int from = to + back + (from_file - file_of(to));
            if (is_valid_square(from)) sources = pawns & square_bb(static_cast<Square>(from));
        } else {
            if (claims_capture) return san_error("a pawn capture names its file");
            if (target_occupied) return san_error("a pawn cannot move straight onto a piece");
            // For White e4 (28), one is 20 (e3) and two is 12 (e2). The double step needs e3 empty
            // and the destination on the fourth rank.
            const int one = to + back;
            const int two = to + 2 * back;
            const int double_rank = us == Color::White ? 3 : 4;
            if (is_valid_square(one) && (pawns & square_bb(static_cast<Square>(one)))) {
                sources = square_bb(static_cast<Square>(one));
            } else if (rank_of(to) == double_rank && !pos.piece_at(static_cast<Square>(one)) &&
                       (pawns & square_bb(static_cast<Square>(two)))) {
                sources = square_bb(static_cast<Square>(two));
            }
        }
        const bool last_rank = rank_of(to) == (us == Color::White ? 7 : 0);
        // A missing promotion piece is reported only when a pawn could actually make the move.
        if (sources && last_rank && promotion == PieceKind::None) return san_error("a promotion needs its piece");
        if (!last_rank && promotion != PieceKind::None) return san_error("only a move to the last rank promotes");
    } else {
        // For pieces, any given file or rank narrows the candidates; extra disambiguation such as
        // "Ng1f3" simply filters to the same one.
        sources = piece_sources(pos, kind, to);
        if (from_file >= 0) sources &= file_bb(from_file);
        if (from_rank >= 0) sources &= rank_bb(from_rank);
    }

    int found = 0;
    Move result{};
    // Every candidate source is tried with king safety, so pinned pieces drop out; exactly one
    // must remain.
    while (sources) {
        const Move m{pop_lowest(sources), to, promotion};
        if (leaves_king_safe(pos, m)) {
            result = m;
            ++found;
        }
    }
    if (found == 0) return san_error("no legal move matches");
    if (found > 1) return san_error("the move is ambiguous");
    // The e.p. mark is checked only after the move is found, since only then is its kind known.
    if (claims_en_passant && !is_en_passant(pos, result)) return san_error("the move is not an en-passant capture");
    return result;
}

std::string to_san(const Position& pos, Move m) {
    // The legal move list serves both to refuse an illegal m and to find rival pieces for
    // disambiguation.
    const MoveList moves = legal_moves(pos);
    if (!moves.contains(m)) return {};

    std::string out;
    const PieceKind kind = pos.kind_at(m.from);
    if (is_castling(pos, m)) {
        // Castling direction follows the king's step: a higher to-square is kingside.
        out = m.to > m.from ? "O-O" : "O-O-O";
    } else if (kind == PieceKind::Pawn) {
        // A pawn capture always starts with its file letter, as in "exd5".
        if (is_capture(pos, m)) {
            out += static_cast<char>('a' + file_of(m.from));
            out += 'x';
        }
        out += square_name(m.to);
        if (m.promotion != PieceKind::None) {
            out += '=';
            out += piece_letter(m.promotion);
        }
    } else {
        out += piece_letter(kind);
        // Other pieces of the same kind that may also go there.
        bool others = false;
        bool same_file = false;
        bool same_rank = false;
        // Only other legal moves of the same kind onto the same square matter; the flags record
        // whether any shares m's file or rank.
        for (const Move& o : moves) {
            if (o.to != m.to || o.from == m.from || pos.kind_at(o.from) != kind) continue;
            others = true;
            same_file |= file_of(o.from) == file_of(m.from);
            same_rank |= rank_of(o.from) == rank_of(m.from);
        }
        // File first, then rank, then the whole square. For example, knights on b1 and f1 both
        // reaching d2 give "Nbd2", and knights on g1 and g5 reaching e4 give "N1e4".
        if (others) {
            if (!same_file) {
                out += static_cast<char>('a' + file_of(m.from));
            } else if (!same_rank) {
                out += static_cast<char>('1' + rank_of(m.from));
            } else {
                out += square_name(m.from);
            }
        }
        if (is_capture(pos, m)) out += 'x';
        out += square_name(m.to);
    }

    // A check with no legal reply after the move is mate, so it is marked '#' instead of '+'.
    if (gives_check(pos, m)) out += has_legal_move(play(pos, m)) ? '+' : '#';
    return out;
}

}  // namespace corvane::chess
