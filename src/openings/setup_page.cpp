/*
 * Builds and edits the setup page's hand-composed position and writes it back as a FEN. build
 * gives each of the 64 squares a drop-zone id mapped in both directions, then resets to the start
 * position. load_fen fills the piece map from a parsed FEN. setup_fen walks ranks 8 to 1 to
 * rebuild the placement and infers castling rights.
 */
#include "openings/setup_page.h"

#include "chess/fen.h"

namespace corvane {

SetupPage SetupPage::build() {
    SetupPage page;
    for (std::uint8_t square = 0; square < 64; ++square) {
        // Ids run from "setup-0" for a1 to "setup-63" for h8, and the two maps invert each other.
        const std::string id = "setup-" + std::to_string(square);
        page.zone_of_square[square] = id;
        page.square_of_zone[id] = square;
    }
    page.reset();
    return page;
}

void SetupPage::reset() {
    load_fen(std::string(chess::kStartFen));
    side_to_move = 0;
    loaded_notation.clear();
}

void SetupPage::load_fen(const std::string& fen) {
    // The board is cleared before parsing, so a FEN the rules library rejects leaves an empty
    // board rather than the old one.
    pieces.clear();
    const auto position = chess::parse_fen(fen);
    if (!position) return;
    for (chess::Square square = 0; square < 64; ++square) {
        if (const auto piece = position->piece_at(square)) {
            pieces[square] = SetupPiece{static_cast<std::uint8_t>(chess::index(piece->kind)),
                                        static_cast<std::uint8_t>(chess::index(piece->color))};
        }
    }
    side_to_move = static_cast<std::uint8_t>(chess::index(position->side_to_move()));
}

std::string setup_fen(const SetupPage& page) {
    static constexpr char kLetters[] = "pnbrqk";
    const auto letter_at = [&page](int square) -> char {
        const auto it = page.pieces.find(static_cast<std::uint8_t>(square));
        // A kind above 5 is written as an empty square, so kLetters is never read past 'k'. Colour
        // 0 is upper-cased for White.
        if (it == page.pieces.end() || it->second.kind > 5) return 0;
        const char lower = kLetters[it->second.kind];
        return it->second.color == 0 ? static_cast<char>(lower - 'a' + 'A') : lower;
    };

    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const char letter = letter_at(rank * 8 + file);
            if (letter == 0) {
                ++empty;
                continue;
            }
            // A run of empty squares becomes one digit: a rank holding only a white king on the
            // e-file gives "4K3".
            if (empty > 0) fen += std::to_string(empty);
            empty = 0;
            fen += letter;
        }
        if (empty > 0) fen += std::to_string(empty);
        if (rank > 0) fen += '/';
    }

    // Castling is offered wherever king and rook stand on their home squares;
    // the rules library checks nothing else about it.
    std::string castling;
    const bool white_king = letter_at(4) == 'K';
    const bool black_king = letter_at(60) == 'k';
    if (white_king && letter_at(7) == 'R') castling += 'K';
    if (white_king && letter_at(0) == 'R') castling += 'Q';
    if (black_king && letter_at(63) == 'r') castling += 'k';
    if (black_king && letter_at(56) == 'r') castling += 'q';
    if (castling.empty()) castling = "-";

    fen += page.side_to_move == 1 ? " b " : " w ";
    fen += castling;
    fen += " - 0 1";
    return fen;
}

int piece_image_index(std::uint8_t kind, std::uint8_t color) {
    // Images run pawn, rook, knight, bishop, queen, king; kinds run pawn,
    // knight, bishop, rook, queen, king.
    static constexpr int kImageOfKind[] = {0, 2, 3, 1, 4, 5};
    const int image = kind < 6 ? kImageOfKind[kind] : 0;
    // Black's images follow White's six, so a black knight (kind 1) maps to 2 + 6 = 8.
    return image + (color == 1 ? 6 : 0);
}

}  // namespace corvane
