#pragma once
// The board setup page's record: a position composed by hand or loaded from
// the catalogue, and the page's choices.

#include <cstdint>
#include <map>
#include <string>

namespace corvane {

// Kind: 0 pawn, 1 knight, 2 bishop, 3 rook, 4 queen, 5 king.
// Colour: 0 White, 1 Black.
struct SetupPiece {
    std::uint8_t kind = 0;
    std::uint8_t color = 0;
    friend bool operator==(const SetupPiece&, const SetupPiece&) = default;
};

inline constexpr std::uint8_t kSetupEraser = 2;  // `selected_color` when clicks delete

struct SetupPage {
    std::string variation = "Any";
    std::string loaded_notation;
    std::map<std::uint8_t, SetupPiece> pieces;  // square (a1 = 0 .. h8 = 63) -> piece
    std::map<std::uint8_t, std::string> zone_of_square;
    std::map<std::string, std::uint8_t> square_of_zone;
    std::uint8_t selected_kind = 0;
    std::uint8_t selected_color = 0;
    std::uint8_t side_to_move = 0;
    bool flipped = false;
    std::uint8_t defense = 0;
    std::string problem;  // why the last Apply was refused; cleared by the next change

    // The page as start-up builds it: one drop zone per square and the start
    // position.
    [[nodiscard]] static SetupPage build();

    // The start position, White to move, no loaded notation; the choices stay.
    void reset();

    // The pieces and side of `fen` when the rules library accepts it; an
    // empty board (side unchanged) when it does not. The notation stays.
    void load_fen(const std::string& fen);

    friend bool operator==(const SetupPage&, const SetupPage&) = default;
};

// The page's position as a FEN: castling from where kings and rooks stand,
// no en-passant square, clocks "0 1".
[[nodiscard]] std::string setup_fen(const SetupPage& page);

// Index into the twelve piece images (pawn, rook, knight, bishop, queen,
// king; Black's six after White's).
[[nodiscard]] int piece_image_index(std::uint8_t kind, std::uint8_t color);

}  // namespace corvane
