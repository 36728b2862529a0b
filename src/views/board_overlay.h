#pragma once
// What is drawn over the board's squares and pieces: the mate circle, target
// dots and capture rings, arrows of every kind and the move-quality badge.
// `build_board_overlay` gathers it from the state; `draw_board_overlay` turns
// it into a list of drawing primitives that a painter renders as they stand.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/app.h"
#include "theme/theme_palette.h"
#include "views/board_geometry.h"

namespace corvane {

using SquarePair = std::pair<Square, Square>;

struct BoardOverlay {
    std::vector<SquarePair> arrow_list_a;  // explorer / library next moves
    std::vector<SquarePair> arrow_list_b;  // opening-book candidates
    std::vector<Square> move_dots;
    std::vector<Square> capture_rings;
    std::optional<std::string> badge_label;
    std::vector<SquarePair> user_arrows;
    MoveMark drag_arrow;
    MoveMark hint_arrow;
    MoveMark best_move_arrow;
    MoveMark line_arrow_1;
    MoveMark line_arrow_2;
    MoveMark line_arrow_3;
    Rgba badge_color = kTransparent;  // all zero without a label
    float square_size = 0;
    bool in_check = false;  // only for checkmate
    Square check_square = 0;
    bool show_badge = false;
    Square badge_square = 0;
    bool show_arrow_list_a = false;
    bool show_arrow_list_b = false;
    bool white_at_bottom = true;
};

// The overlay of the board as the state shows it, for squares of side s.
[[nodiscard]] BoardOverlay build_board_overlay(const App& app, float s);

// Badge colour and glyph of a move-class label, by the first word found in it.
[[nodiscard]] Rgba badge_color(std::string_view label);
[[nodiscard]] std::string badge_glyph(std::string_view label);

// Drawing primitives, in board-local pixels.
namespace overlay {

struct FilledRect {
    float x = 0, y = 0, width = 0, height = 0;
    Rgba color;
    friend bool operator==(const FilledRect&, const FilledRect&) = default;
};
struct FilledCircle {
    BoardPoint center;
    float radius = 0;
    Rgba color;
    friend bool operator==(const FilledCircle&, const FilledCircle&) = default;
};
struct StrokedCircle {
    BoardPoint center;
    float radius = 0;
    float line_width = 0;
    Rgba color;
    friend bool operator==(const StrokedCircle&, const StrokedCircle&) = default;
};
// A shaft with round caps and joins from `from` to `to`, then a filled
// triangle whose first corner is `to`.
struct Arrow {
    BoardPoint from;
    BoardPoint to;
    float shaft_width = 0;
    BoardPoint head_left;
    BoardPoint head_right;
    Rgba color;
    friend bool operator==(const Arrow&, const Arrow&) = default;
};
// Text centred on a point, line height 1.2 times its size.
struct Glyph {
    BoardPoint center;
    std::string text;
    float size = 0;
    Rgba color;
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

}  // namespace overlay

using OverlayPrimitive =
    std::variant<overlay::FilledRect, overlay::FilledCircle, overlay::StrokedCircle, overlay::Arrow, overlay::Glyph>;

// The primitives of one frame, later ones on top; none when the canvas is
// less than 1 pixel wide or high.
[[nodiscard]] std::vector<OverlayPrimitive> draw_board_overlay(const BoardOverlay& overlay, float width, float height);

// One arrow from `from` to `to` in `color`; from == to is a fixed red-orange
// square instead.
void draw_arrow_or_highlight(std::vector<OverlayPrimitive>& frame, bool white_at_bottom, Square from, Square to,
                             Rgba color, float s);

}  // namespace corvane
