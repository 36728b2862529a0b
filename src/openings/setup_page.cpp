#include "openings/setup_page.h"

#include <cctype>

namespace corvane {

namespace {

bool place_pieces(SetupPage& page, const std::string& fen) {
    int rank = 7, file = 0;
    std::size_t i = 0;
    for (; i < fen.size() && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else {
            static const std::string kinds = "pnbrqk";
            const auto kind = kinds.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            if (kind == std::string::npos || rank < 0 || file > 7) return false;
            const bool white = std::isupper(static_cast<unsigned char>(c));
            page.pieces[static_cast<std::uint8_t>(rank * 8 + file)] =
                SetupPiece{static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(white ? 0 : 1)};
            ++file;
        }
    }
    page.side_to_move = fen.find(" b ") != std::string::npos ? 1 : 0;
    return true;
}

}  // namespace

SetupPage SetupPage::reset(const std::string& fen) {
    SetupPage page;
    for (std::uint8_t square = 0; square < 64; ++square) {
        const std::string id = "setup-" + std::to_string(square);
        page.zone_of_square[square] = id;
        page.square_of_zone[id] = square;
    }
    if (!place_pieces(page, fen)) page.pieces.clear();
    return page;
}

}  // namespace corvane
