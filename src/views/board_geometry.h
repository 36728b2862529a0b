#pragma once
// Where the board sits and what it shows, as plain functions of the state:
// square size, orientation, square centres and hit-testing, the position
// shown, the selected piece's targets and the highlighted squares.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chess/position.h"
#include "core/app.h"

namespace corvane {

struct BoardPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// Side of one square for an area of width x height: the board leaves room for
// the side panel, the player bars, the coordinates and the evaluation bar,
// and is never smaller than 25 per square. A whole number.
[[nodiscard]] float board_square_size(float width, float height, bool show_coordinates, bool eval_bar_shown);

// Whether White's first rank is drawn at the bottom: a Black puzzle solver
// turns the board, the flip toggle turns it (back).
[[nodiscard]] bool board_white_at_bottom(chess::Color puzzle_solver_color, bool flip_board);
[[nodiscard]] bool board_white_at_bottom(const App& app);

// Centre of a square on a board of square size s whose top-left corner is 0, 0.
[[nodiscard]] BoardPoint square_center(Square square, bool white_at_bottom, float s);

// The square under a board-local point; nothing outside the 8 x 8 squares.
[[nodiscard]] std::optional<Square> square_at(float x, float y, bool white_at_bottom, float s);

// The square's top-left corner on the board (column and row times s).
[[nodiscard]] BoardPoint square_origin(Square square, bool white_at_bottom, float s);

// a1 is dark: a square is light when rank + file is odd.
[[nodiscard]] constexpr bool is_light_square(Square square) { return ((square / 8 + square % 8) & 1) != 0; }

// The puzzle position in Puzzle mode, the game's position otherwise.
[[nodiscard]] const chess::Position& shown_position(const App& app);

// Where the selected piece can go: empty targets get a dot, captures (en
// passant included) a ring. Both empty without a selection or when the
// selected square holds no piece that may move.
struct LegalTargets {
    std::vector<Square> move_dots;
    std::vector<Square> capture_rings;
    friend bool operator==(const LegalTargets&, const LegalTargets&) = default;
};
[[nodiscard]] LegalTargets legal_targets(const chess::Position& position, std::optional<Square> selection);

// Bit s set when square s is highlighted: the selection, the last move and
// (while solving a puzzle) the hint square; after a puzzle is over only the
// selection.
[[nodiscard]] std::uint64_t highlighted_squares(const App& app);

// The glyph of the "Chess Alpha" font for a square: the piece's letter,
// lower-cased on light squares; an empty light square " ", an empty dark "+".
[[nodiscard]] char alpha_font_glyph(std::optional<chess::Piece> piece, bool light_square);

}  // namespace corvane
