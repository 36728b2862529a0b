/*
 * Board geometry and board queries as plain functions of the state: a square size fitted to the
 * window, the orientation, and conversion between squares and board-local pixels both ways. It
 * also answers which squares are marked and what glyph a square gets. Squares are numbered rank *
 * 8 + file. display_cell turns a square into a drawn column and row, and square_at does the
 * reverse, so the two must stay in step.
 */
#include "views/board_geometry.h"

#include <algorithm>
#include <cmath>

#include "chess/movegen.h"

namespace corvane {

namespace {

// Column and row (0..7, top-left first) of a square as drawn.
std::pair<int, int> display_cell(Square square, bool white_at_bottom) {
    // Example: square 12 is file 4, rank 1; with White at the bottom it is drawn at column 4, row
    // 6, and flipped at column 3, row 1.
    const int file = square % 8;
    const int rank = square / 8;
    return white_at_bottom ? std::pair{file, 7 - rank} : std::pair{7 - file, rank};
}

}  // namespace

float board_square_size(float width, float height, bool show_coordinates, bool eval_bar_shown) {
    const float c = show_coordinates ? 1.0f : 0.0f;
    const float e = eval_bar_shown ? 1.0f : 0.0f;
    // Reserves 200 across and 130 down, plus 20 each way for coordinates and 20 across for the
    // evaluation bar; the smaller side decides. Example: 1000 x 800 with both shown gives min(760,
    // 650) = 650.
    const float room = std::min(width - 200.0f - 20.0f * c - 20.0f * e, height - 130.0f - 20.0f * c);
    // A NaN size (no layout yet) falls to the floor as well.
    const float s = std::floor(room / 8.0f);
    // Example: 650 / 8 = 81.25 becomes 81; a window whose room gives 12 is raised to 25.
    return s >= 25.0f ? s : 25.0f;
}

bool board_white_at_bottom(chess::Color puzzle_solver_color, bool flip_board) {
    // The two causes cancel: a Black solver with Flip on draws White at the bottom again.
    const bool flipped = (puzzle_solver_color == chess::Color::Black) != flip_board;
    return !flipped;
}

bool board_white_at_bottom(const App& app) {
    // Only a puzzle turns the board to its solver; the other boards follow Flip alone,
    // so the box always tells how the board is drawn.
    const chess::Color bottom =
        app.board_mode == BoardMode::Puzzle ? app.puzzle.puzzle_solver_color : chess::Color::White;
    return board_white_at_bottom(bottom, app.settings_tab.flip_board);
}

BoardPoint square_center(Square square, bool white_at_bottom, float s) {
    const auto [column, row] = display_cell(square, white_at_bottom);
    // Example: s = 80, column 4, row 6 gives the centre (360, 520).
    return {s * float(column) + s / 2.0f, s * float(row) + s / 2.0f};
}

BoardPoint square_origin(Square square, bool white_at_bottom, float s) {
    const auto [column, row] = display_cell(square, white_at_bottom);
    return {s * float(column), s * float(row)};
}

std::optional<Square> square_at(float x, float y, bool white_at_bottom, float s) {
    // The comparisons are negated so a NaN size or coordinate also gives no square; the floors
    // below never see a negative value.
    if (!(s > 0.0f) || !(x >= 0.0f) || !(y >= 0.0f)) return std::nullopt;
    const float column_f = std::floor(x / s);
    const float row_f = std::floor(y / s);
    // A point on the far edge (x = 8 * s) is outside; after this check the int casts only get
    // 0..7.
    if (column_f > 7.0f || row_f > 7.0f) return std::nullopt;
    const int column = int(column_f);
    const int row = int(row_f);
    const int file = white_at_bottom ? column : 7 - column;
    // Example: x = 365, y = 525, s = 80 gives column 4, row 6, so file 4, rank 1: square 12 with
    // White at the bottom.
    const int rank = white_at_bottom ? 7 - row : row;
    return Square(rank * 8 + file);
}

const chess::Position& shown_position(const App& app) {
    return app.board_mode == BoardMode::Puzzle ? app.puzzle.puzzle_board : app.game.board;
}

LegalTargets legal_targets(const chess::Position& position, std::optional<Square> selection) {
    LegalTargets targets;
    // A square above 63 counts as no selection.
    if (!selection || *selection > 63) return targets;
    const auto mover = position.piece_at(*selection);
    if (!mover) return targets;
    for (const chess::Move& move : chess::legal_moves(position)) {
        if (move.from != *selection) continue;
        // Promotions list one move per piece; the target is marked once.
        auto& dots = targets.move_dots;
        auto& rings = targets.capture_rings;
        if (std::find(dots.begin(), dots.end(), move.to) != dots.end() ||
            std::find(rings.begin(), rings.end(), move.to) != rings.end())
            continue;
        // A pawn that changes file is capturing, so en passant, whose target square is empty,
        // still gets a ring.
        const bool pawn_changes_file =
            mover->kind == chess::PieceKind::Pawn && chess::file_of(move.from) != chess::file_of(move.to);
        // Castling is the king's own two-square step onto an empty square: a dot.
        if (position.piece_at(move.to) || pawn_changes_file)
            rings.push_back(move.to);
        else
            dots.push_back(move.to);
    }
    return targets;
}

std::uint64_t highlighted_squares(const App& app) {
    std::uint64_t bits = 0;
    auto mark = [&bits](bool set, Square square) {
        // Squares of 64 or more are skipped, so the shift never exceeds 63.
        if (set && square < 64) bits |= std::uint64_t{1} << square;
    };
    // value_or(0) only fills the argument; the flag keeps square 0 unmarked when nothing is
    // selected.
    mark(app.marks.selection.has_value(), app.marks.selection.value_or(0));
    const bool puzzle = app.board_mode == BoardMode::Puzzle;
    // A puzzle no longer being solved returns here with only the selection, before the last move
    // and the hint are added.
    if (puzzle && app.puzzle.puzzle_state != PuzzleState::Solving) return bits;
    if (const auto& last = app.marks.last_move) {
        mark(true, last->from);
        mark(true, last->to);
    }
    if (puzzle) mark(app.marks.hint_squares.square.has_value(), app.marks.hint_squares.square.value_or(0));
    return bits;
}

char alpha_font_glyph(std::optional<chess::Piece> piece, bool light_square) {
    if (!piece) return light_square ? ' ' : '+';
    // Pawn, knight, bishop, rook, queen, king.
    static constexpr char white[] = {'P', 'H', 'B', 'R', 'Q', 'K'};
    static constexpr char black[] = {'O', 'J', 'N', 'T', 'W', 'L'};
    const int kind = chess::index(piece->kind);
    // Kinds outside the six table entries fall back to the empty-square glyph.
    if (kind < 0 || kind > 5) return light_square ? ' ' : '+';
    const char upper = piece->color == chess::Color::White ? white[kind] : black[kind];
    // Lower case by offset: a white knight 'H' on a light square becomes 'h'.
    return light_square ? char(upper - 'A' + 'a') : upper;
}

}  // namespace corvane
