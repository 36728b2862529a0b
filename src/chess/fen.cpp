/*
 * Converts between FEN text and Position. parse_fen splits the text into blank-separated fields
 * and fills an empty Position square by square. It then checks piece counts and reads the side to
 * move, castling and en-passant fields, pruning rights the board cannot back, and reads the
 * optional counters. Last, it rejects a position whose side not to move is attacked. It writes
 * Position's private fields directly, as its friend declaration allows. to_fen goes the other way
 * through public accessors and always writes both counters, so a four-field input comes back with
 * six fields.
 */
#include "chess/fen.h"

#include <charconv>
#include <string>
#include <vector>

#include "chess/movegen.h"

namespace corvane::chess {

namespace {

// Runs of spaces or tabs separate fields, and leading, trailing or repeated blanks yield no empty
// fields, so "  w  " gives one field "w". Other whitespace such as a newline stays inside a field
// and later makes that field fail.
std::vector<std::string_view> split_fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// A whole-token unsigned number.
bool parse_counter(std::string_view text, std::uint32_t& out) {
    // The end-pointer test rejects trailing characters, so "12x" fails. from_chars on an unsigned
    // type accepts no sign, so "-1" fails, and a value above 4294967295 fails through the error
    // code.
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

Error error(std::string reason) { return Error{std::move(reason)}; }

}  // namespace

Result<Position> parse_fen(std::string_view text) {
    const std::vector<std::string_view> fields = split_fields(text);
    // Exactly four or six fields are accepted; with four, the counters keep the Position defaults
    // of 0 and 1.
    if (fields.size() != 6 && fields.size() != 4)
        return error("a FEN has six fields (or four without the move counters), found " +
                     std::to_string(fields.size()));

    Position pos{Position::EmptyTag{}};

    // Piece placement, rank 8 first.
    const std::string_view placement = fields[0];
    // rank and file name the next square to fill: rank index 7 (rank 8) down to 0, files left to
    // right.
    int rank = 7;
    int file = 0;
    for (const char c : placement) {
        if (c == '/') {
            // A slash closes a rank only when exactly 8 squares were counted, and there is no rank
            // below index 0 to move to.
            if (file != 8) return error("rank " + std::to_string(rank + 1) + " does not have 8 squares");
            if (rank == 0) return error("the piece placement has more than 8 ranks");
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            // A digit skips that many empty squares, so "3p4" counts 3 + 1 + 4 = 8.
            file += c - '0';
            if (file > 8) return error("rank " + std::to_string(rank + 1) + " has more than 8 squares");
        } else {
            const bool white = c >= 'A' && c <= 'Z';
            // A lowercase letter is shifted to uppercase before lookup. The second test then
            // rejects any non-letter whose shifted value happened to name a kind.
            const auto kind = piece_kind_from_letter(white ? c : static_cast<char>(c - 'a' + 'A'));
            if (!kind || (!white && (c < 'a' || c > 'z')))
                return error(std::string("unknown piece letter '") + c + "'");
            // This guard runs before put, so make_square never receives a file past h.
            if (file >= 8) return error("rank " + std::to_string(rank + 1) + " has more than 8 squares");
            pos.put(make_square(file, rank), white ? Color::White : Color::Black, *kind);
            ++file;
        }
    }
    // No slash follows the last rank, so its square count is checked here, and rank must have
    // reached index 0.
    if (rank != 0) return error("the piece placement has fewer than 8 ranks");
    if (file != 8) return error("rank 1 does not have 8 squares");

    for (const Color c : {Color::White, Color::Black}) {
        const char* name = c == Color::White ? "White" : "Black";
        const int kings = popcount(pos.pieces(c, PieceKind::King));
        if (kings != 1) return error(std::string(name) + " has " + std::to_string(kings) + " kings, not one");
        if (popcount(pos.pieces(c)) > 16) return error(std::string(name) + " has more than 16 pieces");
        if (popcount(pos.pieces(c, PieceKind::Pawn)) > 8) return error(std::string(name) + " has more than 8 pawns");
    }
    // Pawns are checked only after the whole board is placed, across both colours at once.
    if (pos.pieces(PieceKind::Pawn) & (kRank1 | kRank8)) return error("a pawn stands on the first or last rank");

    // Side to move.
    if (fields[1] == "w")
        pos.side_ = Color::White;
    else if (fields[1] == "b")
        pos.side_ = Color::Black;
    else
        return error("the side to move is not 'w' or 'b'");

    // Castling rights, kept only where the king and the rook still stand.
    const std::string_view castling = fields[2];
    // Each letter adds one right, in any order; a right named twice, for example by "KH", is
    // rejected.
    if (castling != "-") {
        for (const char c : castling) {
            CastlingRights right = 0;
            // Shredder-FEN names the rook's file: its corner files mean what
            // the standard letters do; any other file is a Chess960 start.
            switch (c) {
            case 'K':
            case 'H': right = kWhiteKingside; break;
            case 'Q':
            case 'A': right = kWhiteQueenside; break;
            case 'k':
            case 'h': right = kBlackKingside; break;
            case 'q':
            case 'a': right = kBlackQueenside; break;
            default:
                if ((c >= 'B' && c <= 'G') || (c >= 'b' && c <= 'g'))
                    return error(std::string("castling letter '") + c +
                                 "' names a rook off the corner (a Chess960 start), which is not played here");
                return error(std::string("unknown castling letter '") + c + "'");
            }
            if (pos.castling_ & right) return error(std::string("castling letter '") + c + "' given twice");
            pos.castling_ |= right;
        }
    }
    // Squares count from a1 = 0, so 4 is e1, 7 is h1, 0 is a1, 60 is e8, 63 is h8 and 56 is a8.
    const auto stands = [&pos](int s, Color c, PieceKind k) {
        return pos.piece_at(static_cast<Square>(s)) == Piece{c, k};
    };
    // Rights without the king or rook on its start square are dropped silently rather than
    // rejected.
    if (!stands(4, Color::White, PieceKind::King)) pos.castling_ &= ~(kWhiteKingside | kWhiteQueenside);
    if (!stands(7, Color::White, PieceKind::Rook)) pos.castling_ &= ~kWhiteKingside;
    if (!stands(0, Color::White, PieceKind::Rook)) pos.castling_ &= ~kWhiteQueenside;
    if (!stands(60, Color::Black, PieceKind::King)) pos.castling_ &= ~(kBlackKingside | kBlackQueenside);
    if (!stands(63, Color::Black, PieceKind::Rook)) pos.castling_ &= ~kBlackKingside;
    if (!stands(56, Color::Black, PieceKind::Rook)) pos.castling_ &= ~kBlackQueenside;

    // En-passant square, kept only behind a pawn that can just have made a double step.
    const std::string_view ep = fields[3];
    if (ep != "-") {
        const auto square = parse_square(ep);
        if (!square) return error("the en-passant field is not '-' or a square");
        // mover is the side that made the last move. After White's e2e4 the field is e3 (20): rank
        // index 2, square 12 behind it empty, and a White pawn on 28.
        const Color mover = opposite(pos.side_);
        const int behind = mover == Color::White ? -8 : 8;
        const int expected_rank = mover == Color::White ? 2 : 5;
        const int s = *square;
        // The target square and the pawn's start square must both be empty and the pawn must stand
        // beyond the target; otherwise the field is dropped without an error.
        if (rank_of(*square) == expected_rank && !pos.piece_at(static_cast<Square>(s)) &&
            !pos.piece_at(static_cast<Square>(s + behind)) && stands(s - behind, mover, PieceKind::Pawn)) {
            pos.ep_ = *square;
        }
    }

    if (fields.size() == 6) {
        if (!parse_counter(fields[4], pos.halfmove_)) return error("the half-move clock is not a number");
        if (!parse_counter(fields[5], pos.fullmove_)) return error("the full-move number is not a number");
        // Some writers number from 0; the first move is number 1.
        if (pos.fullmove_ == 0) pos.fullmove_ = 1;
    }

    const Color waiting = opposite(pos.side_);
    // The side to move is the attacker in this test: if it already attacks the other king, that
    // side ended its move in check.
    if (attackers_to(pos, pos.king_square(waiting), pos.side_) != 0) return error("the side not to move is in check");
    return pos;
}

std::string to_fen(const Position& pos) {
    std::string out;
    // Ninety characters cover a typical FEN, so most calls do not reallocate.
    out.reserve(90);
    for (int rank = 7; rank >= 0; --rank) {
        // empty counts a run of vacant squares, written as one digit before the next piece or at
        // the rank's end, so a rank with one White pawn on e gives "4P3".
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const auto piece = pos.piece_at(make_square(file, rank));
            if (!piece) {
                ++empty;
                continue;
            }
            if (empty) out += static_cast<char>('0' + empty);
            empty = 0;
            out += fen_letter(*piece);
        }
        if (empty) out += static_cast<char>('0' + empty);
        if (rank) out += '/';
    }
    out += pos.side_to_move() == Color::White ? " w " : " b ";
    const CastlingRights rights = pos.castling_rights();
    // Letters always come in KQkq order, whatever order the input used.
    if (!rights) out += '-';
    if (rights & kWhiteKingside) out += 'K';
    if (rights & kWhiteQueenside) out += 'Q';
    if (rights & kBlackKingside) out += 'k';
    if (rights & kBlackQueenside) out += 'q';
    out += ' ';
    const auto ep = pos.en_passant_square();
    // Any stored en-passant square is written, and parse_fen keeps only one with a pawn that can
    // have just double-pushed.
    out += ep ? square_name(*ep) : "-";
    out += ' ';
    out += std::to_string(pos.halfmove_clock());
    out += ' ';
    out += std::to_string(pos.fullmove_number());
    return out;
}

}  // namespace corvane::chess
