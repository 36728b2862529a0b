/*
 * Builds display SAN from UCI text by reading the pieces on the from and to squares and asking
 * parse_san whether candidate English texts name the move; the check mark comes from playing the
 * move when it is legal. The rest rewrites FEN en-passant fields, builds UCI text with promotion
 * letters and maps pieces to image slots.
 */
#include "board/notation.h"

#include <vector>

#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "settings/translations.h"

namespace corvane {
namespace {

using chess::PieceKind;
using chess::Square;

Square square_or_a1(std::string_view text) { return chess::parse_square(text).value_or(Square{0}); }

bool reads_as_one_move(const chess::Position& position, const std::string& english_san) {
    return chess::parse_san(position, english_san).ok();
}

// Pawns and None fall to the king's key, but move_san calls this only outside its pawn branch.
std::string_view piece_key(PieceKind kind) {
    switch (kind) {
    case PieceKind::Knight: return "knight";
    case PieceKind::Bishop: return "bishop";
    case PieceKind::Rook: return "rook";
    case PieceKind::Queen: return "queen";
    default: return "king";
    }
}

char to_upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string piece_name_for_letter(const Translations& translations, Language language, std::string_view letter) {
    if (letter == "B") return tr(translations, language, "bishop");
    if (letter == "N") return tr(translations, language, "knight");
    if (letter == "R") return tr(translations, language, "rook");
    if (letter == "Q") return tr(translations, language, "queen");
    return tr(translations, language, "king");
}

std::optional<std::string> move_san(const chess::Position& position, std::string_view uci,
                                    const Translations& translations, Language language) {
    if (uci.size() < 4) return std::nullopt;
    const std::string_view move_text = uci.substr(0, 4);
    // The fifth character, upper-cased, is the promotion letter; any further characters are
    // ignored here.
    const std::optional<char> promotion = uci.size() >= 5 ? std::optional<char>(to_upper_ascii(uci[4])) : std::nullopt;
    const Square from = square_or_a1(move_text.substr(0, 2));
    const Square to = square_or_a1(move_text.substr(2, 2));
    const auto piece = position.piece_at(from);
    if (!piece) return std::nullopt;

    // Castling is read from the king and the two squares alone and returns early, so a castling
    // text never gets a + or # mark.
    if (piece->kind == PieceKind::King) {
        if (move_text == "e1g1" || move_text == "e8g8") return "0-0";
        if (move_text == "e1c1" || move_text == "e8c8") return "0-0-0";
    }

    const std::string to_text = chess::square_name(to);
    const std::string from_text = chess::square_name(from);
    const bool to_occupied = position.piece_at(to).has_value();
    const auto promotion_text = [&] { return "=" + piece_name_for_letter(translations, language, std::string(1, *promotion)); };
    std::string display;

    if (piece->kind == PieceKind::Pawn) {
        // Straight onto an empty square is a push ("e4"); onto an empty square of another file, an
        // en-passant capture ("exd6 e.p."); otherwise a capture prefixed by the from file
        // ("exd5").
        if (!to_occupied && chess::file_of(from) == chess::file_of(to)) {
            display = to_text;
            if (promotion) display += promotion_text();
        } else if (!to_occupied) {
            display = from_text.substr(0, 1) + "x" + to_text + " e.p.";
        } else {
            display = from_text.substr(0, 1) + "x" + to_text;
            if (promotion) display += promotion_text();
        }
    } else {
        // Disambiguate as little as the position needs: nothing, the file,
        // the rank, and with three or more such pieces the whole square.
        const std::string english(1, chess::piece_letter(piece->kind));
        const std::string letter = tr(translations, language, piece_key(piece->kind));
        const std::string capture = to_occupied ? "x" : "";
        // Tried in order: nothing, the from file, the from rank; chosen starts as the whole from
        // square and stays when none is accepted. Example: rooks on a1 and h1, move a1d1: if "Rd1"
        // is rejected and "Rad1" accepted, the display is the translated letter plus "ad1".
        const std::vector<std::string> qualifiers = {"", from_text.substr(0, 1), from_text.substr(1, 1)};
        std::string chosen = from_text;
        for (const auto& qualifier : qualifiers) {
            // The candidate uses the English letter from piece_letter, while display takes the
            // translated one.
            if (reads_as_one_move(position, english + qualifier + capture + to_text)) {
                chosen = qualifier;
                break;
            }
        }
        display = letter + chosen + capture + to_text;
        if (to_occupied && promotion) display += promotion_text();
    }

    // The mark needs the move itself; a promotion counts only where a pawn
    // really promotes, so "e2e4q" is still checked as e2-e4.
    const bool promotes = piece->kind == PieceKind::Pawn && (chess::rank_of(to) == 7 || chess::rank_of(to) == 0);
    const auto decoded = chess::decode_uci(uci.substr(0, 5));
    // from and to come from the earlier parse (a1 for unreadable text), not from decode_uci; a
    // failed decode only drops the promotion.
    const chess::Move move{from, to, promotes && decoded ? decoded->promotion : PieceKind::None};
    // An illegal move keeps its text unmarked; a legal one is played on a copy so mate can be
    // tested before check.
    if (chess::is_legal(position, move)) {
        const chess::Position after = chess::play(position, move);
        if (chess::is_checkmate(after)) {
            display += "#";
        } else if (chess::in_check(after)) {
            display += "+";
        }
    }
    return display;
}

std::string normalize_fen(std::string_view fen) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < fen.size()) {
        while (i < fen.size() && fen[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < fen.size() && fen[i] != ' ') ++i;
        if (i > start) fields.push_back(fen.substr(start, i - start));
    }
    // Without a fourth (en-passant) field there is nothing to fix, and the text comes back exactly
    // as given, blanks and all.
    if (fields.size() < 4) return std::string(fen);

    std::string en_passant(fields[3]);
    // Only the rank character of a two-character field changes: "e4" becomes "e3", "d5" becomes
    // "d6"; "-" is untouched.
    if (en_passant.size() == 2 && en_passant[1] == '4') en_passant[1] = '3';
    if (en_passant.size() == 2 && en_passant[1] == '5') en_passant[1] = '6';

    std::string result;
    // Rejoining with single blanks collapses repeated blanks even when the square needs no change.
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (f > 0) result += ' ';
        result += f == 3 ? std::string_view(en_passant) : fields[f];
    }
    return result;
}

std::string uci_move_text(const chess::Position& position, PieceKind promotion, Square from, Square to) {
    std::string text = chess::square_name(from) + chess::square_name(to);
    // The square names are built first, so invalid squares still give their text, only without a
    // promotion letter.
    if (!chess::is_valid_square(from) || !chess::is_valid_square(to)) return text;
    const auto piece = position.piece_at(from);
    if (!piece || piece->kind != PieceKind::Pawn) return text;
    // The last rank follows the pawn's own colour: rank index 7 for White, 0 for Black. Example: a
    // White pawn e7 to e8 with PieceKind::None gives "e7e8q".
    const bool last_rank = piece->color == chess::Color::White ? chess::rank_of(to) == 7 : chess::rank_of(to) == 0;
    if (!last_rank) return text;
    switch (promotion) {
    case PieceKind::Knight: return text + "n";
    case PieceKind::Bishop: return text + "b";
    case PieceKind::Rook: return text + "r";
    default: return text + "q";
    }
}

std::size_t piece_image(PieceKind kind, chess::Color color) {
    // Images are ordered pawn, rook, knight, bishop, queen, king per colour.
    constexpr std::size_t kByKind[] = {0, 2, 3, 1, 4, 5, 0};  // indexed by PieceKind
    const auto k = static_cast<std::size_t>(kind);
    // Kinds outside the table's seven entries fall back to slot 0; Black adds 6 to reach the
    // second set of six images.
    return (k < 7 ? kByKind[k] : 0) + (color == chess::Color::Black ? 6 : 0);
}

}  // namespace corvane
