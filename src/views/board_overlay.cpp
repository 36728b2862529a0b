/*
 * Turns the App state into what is painted over the board, in two steps. build_board_overlay
 * gathers the marks, arrows and badge into a BoardOverlay for a given square size.
 * draw_board_overlay turns that struct into an ordered list of primitives, with later entries
 * painted over earlier ones. Badge colour and glyph come from one table scanned in the same order,
 * so a label gets both from the same rule. Every arrow goes through draw_arrow_or_highlight, using
 * the orientation and square size stored in the overlay.
 */
#include "views/board_overlay.h"

#include <cmath>

#include "chess/movegen.h"
#include "chess/uci_move.h"

namespace corvane {

namespace {

// In radians (pi / 6), added to and subtracted from the shaft's direction to place the two head
// corners.
constexpr float kArrowHeadAngle = 0.5235988f;  // 30 degrees either side of the shaft

// Labels are matched by the first word they contain, in this order; "Mistake"
// comes before "Miss" and does not contain it.
struct BadgeRule {
    std::string_view word;
    Rgba color;
    std::string_view glyph;
};
// Each entry gives colour and glyph together. "Book" is not in the table, so a book label takes
// the default colour but its own glyph.
constexpr BadgeRule kBadgeRules[] = {
    {"Blunder", {0.9f, 0.15f, 0.15f, 1.0f}, "??"}, {"Mistake", {0.95f, 0.55f, 0.1f, 1.0f}, "?"},
    {"Miss", {1.0f, 0.3f, 0.4f, 1.0f}, "✗"},       {"Inaccuracy", {0.9f, 0.8f, 0.2f, 1.0f}, "?!"},
    {"Brilliant", {0.1f, 0.7f, 0.8f, 1.0f}, "!!"}, {"Great", {0.2f, 0.5f, 0.8f, 1.0f}, "!"},
    {"Best", {0.5f, 0.75f, 0.2f, 1.0f}, "★"},
};
constexpr Rgba kDefaultBadgeColor{0.4f, 0.6f, 0.4f, 1.0f};

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Book candidates as from/to pairs. A move that fails to decode, or whose from-square holds no
// piece of the side to move, is dropped, so such a candidate draws nothing.
std::vector<SquarePair> book_arrows(const App& app, const chess::Position& position) {
    std::vector<SquarePair> arrows;
    for (const BookCandidate& candidate : app.books.book_candidates) {
        const auto move = chess::decode_uci(candidate.uci);
        if (!move) continue;
        const auto piece = position.piece_at(move->from);
        if (!piece || piece->color != position.side_to_move()) continue;
        arrows.emplace_back(move->from, move->to);
    }
    return arrows;
}

}  // namespace

Rgba badge_color(std::string_view label) {
    for (const BadgeRule& rule : kBadgeRules)
        if (contains(label, rule.word)) return rule.color;
    return kDefaultBadgeColor;
}

std::string badge_glyph(std::string_view label) {
    for (const BadgeRule& rule : kBadgeRules)
        if (contains(label, rule.word)) return std::string(rule.glyph);
    // Checked only after every rule misses, so a label that holds both "Book" and a rule word
    // takes the rule's glyph; any other label gets a tick.
    if (contains(label, "Book")) return "📖";
    return "✓";
}

BoardOverlay build_board_overlay(const App& app, float s) {
    BoardOverlay overlay;
    const chess::Position& position = shown_position(app);
    const BoardMode mode = app.board_mode;

    // Reference arrows are filled only in Analysis and VsPgn, and book arrows only in Analysis and
    // OpeningTrainer. The show flags are copied in every mode, so in other modes a shown list is
    // simply empty.
    if (mode == BoardMode::Analysis || mode == BoardMode::VsPgn)
        overlay.arrow_list_a = app.reference.reference_next_squares;
    overlay.show_arrow_list_a = app.view.training_shown;
    if (mode == BoardMode::Analysis || mode == BoardMode::OpeningTrainer)
        overlay.arrow_list_b = book_arrows(app, position);
    overlay.show_arrow_list_b = app.view.course_shown;

    // Legal moves are generated only while a square is selected.
    LegalTargets targets = legal_targets(position, app.marks.selection);
    overlay.move_dots = std::move(targets.move_dots);
    overlay.capture_rings = std::move(targets.capture_rings);

    if (!app.game.display_moves.empty()) {
        // The label of the last displayed move, keyed by its index: with 5 displayed moves the key
        // is 4.
        const auto label = app.game.move_labels.find(app.game.display_moves.size() - 1);
        if (label != app.game.move_labels.end()) overlay.badge_label = label->second;
    }
    // Without a label the colour keeps its transparent default.
    if (overlay.badge_label) overlay.badge_color = badge_color(*overlay.badge_label);
    overlay.show_badge = app.marks.last_move.has_value();
    // Square 0 is only a filler when there is no last move; show_badge is then false.
    overlay.badge_square = app.marks.last_move ? app.marks.last_move->to : Square{0};

    overlay.user_arrows = app.marks.user_arrows;
    if (app.marks.arrows_state)
        overlay.drag_arrow = MoveSquares{app.marks.arrows_state->start, app.marks.arrows_state->current};
    if (app.marks.hint_squares.move) overlay.hint_arrow = *app.marks.hint_squares.move;
    if (app.view.hints_shown) {
        // The best move stays hidden after a wrong puzzle move: the flag is set
        // together with that status line, whatever its language, and lasts
        // while that status does (shown only in Puzzle mode).
        if (!(mode == BoardMode::Puzzle && app.puzzle.best_move_hidden))
            overlay.best_move_arrow = app.engine.analysis.engine_arrows[0];
        // The other three engine arrows stay on while the best move is withheld.
        overlay.line_arrow_1 = app.engine.analysis.engine_arrows[1];
        overlay.line_arrow_2 = app.engine.analysis.engine_arrows[2];
        overlay.line_arrow_3 = app.engine.analysis.engine_arrows[3];
    }

    overlay.square_size = s;
    overlay.white_at_bottom = board_white_at_bottom(app);
    // The mated side is the side to move, so its king's square gets the circle; the opening
    // trainer never shows it.
    if (mode != BoardMode::OpeningTrainer && chess::is_checkmate(position)) {
        overlay.in_check = true;
        overlay.check_square = position.king_square(position.side_to_move());
    }
    return overlay;
}

void draw_arrow_or_highlight(std::vector<OverlayPrimitive>& frame, bool white_at_bottom, Square from, Square to,
                             Rgba color, float s) {
    // Either square above 63 draws nothing.
    if (from > 63 || to > 63) return;
    // A zero-length arrow becomes a translucent filled square in a fixed colour; the colour passed
    // in is ignored.
    if (from == to) {
        const BoardPoint origin = square_origin(from, white_at_bottom, s);
        frame.push_back(overlay::FilledRect{origin.x, origin.y, s, s, {0.9f, 0.2f, 0.1f, 0.65f}});
        return;
    }
    const BoardPoint a = square_center(from, white_at_bottom, s);
    const BoardPoint b = square_center(to, white_at_bottom, s);
    // Each head corner lies 0.28 s back from the tip, at the shaft angle plus or minus 30 degrees.
    // Example: s = 80, a rightward arrow with its tip at (360, 40) gets corners near (340.6, 51.2)
    // and (340.6, 28.8).
    const float angle = std::atan2(b.y - a.y, b.x - a.x);
    const float length = 0.28f * s;
    const BoardPoint left{b.x - length * std::cos(angle - kArrowHeadAngle),
                          b.y - length * std::sin(angle - kArrowHeadAngle)};
    const BoardPoint right{b.x - length * std::cos(angle + kArrowHeadAngle),
                           b.y - length * std::sin(angle + kArrowHeadAngle)};
    frame.push_back(overlay::Arrow{a, b, 0.12f * s, left, right, color});
}

std::vector<OverlayPrimitive> draw_board_overlay(const BoardOverlay& o, float width, float height) {
    std::vector<OverlayPrimitive> frame;
    // The tests are negated so a NaN size also gives an empty frame.
    if (!(width >= 1.0f) || !(height >= 1.0f)) return frame;
    const float s = o.square_size;
    const bool wab = o.white_at_bottom;

    // Drawn first, so dots, rings, arrows and the badge paint over it.
    if (o.in_check && o.check_square < 64)
        frame.push_back(
            overlay::FilledCircle{square_center(o.check_square, wab, s), 0.45f * s, {1.0f, 0.0f, 0.0f, 0.6f}});
    for (const Square square : o.move_dots)
        if (square < 64)
            frame.push_back(overlay::FilledCircle{square_center(square, wab, s), 0.14f * s, {0.1f, 0.8f, 0.1f, 0.5f}});
    for (const Square square : o.capture_rings)
        if (square < 64)
            frame.push_back(
                overlay::StrokedCircle{square_center(square, wab, s), 0.45f * s, 0.08f * s, {0.0f, 0.0f, 0.0f, 0.25f}});

    for (const auto& [from, to] : o.user_arrows)
        draw_arrow_or_highlight(frame, wab, from, to, {1.0f, 0.55f, 0.0f, 0.85f}, s);
    // The six optional arrows in drawing order with their colours; the pointers let one loop cover
    // them, and empty marks are skipped.
    const std::pair<const MoveMark*, Rgba> slots[] = {
        {&o.drag_arrow, {1.0f, 0.55f, 0.0f, 0.85f}},    {&o.hint_arrow, {0.1f, 0.8f, 0.1f, 0.8f}},
        {&o.best_move_arrow, {0.1f, 0.4f, 0.9f, 0.8f}}, {&o.line_arrow_1, {0.0f, 0.9f, 0.0f, 0.7f}},
        {&o.line_arrow_2, {0.0f, 0.8f, 0.0f, 0.6f}},    {&o.line_arrow_3, {0.0f, 0.7f, 0.0f, 0.5f}},
    };
    for (const auto& [mark, color] : slots)
        if (*mark) draw_arrow_or_highlight(frame, wab, (*mark)->from, (*mark)->to, color, s);
    // The two candidate lists come last, so they are painted above the user's and the engine's
    // arrows.
    if (o.show_arrow_list_a)
        for (const auto& [from, to] : o.arrow_list_a)
            draw_arrow_or_highlight(frame, wab, from, to, {0.9f, 0.2f, 0.2f, 0.4f}, s);
    if (o.show_arrow_list_b)
        for (const auto& [from, to] : o.arrow_list_b)
            draw_arrow_or_highlight(frame, wab, from, to, {1.0f, 0.8f, 0.0f, 0.45f}, s);

    if (o.show_badge && o.badge_label && o.badge_square < 64) {
        const BoardPoint c = square_center(o.badge_square, wab, s);
        // The badge sits at the square's upper-right corner, 0.35 s right of and above the centre.
        const BoardPoint center{c.x + 0.35f * s, c.y - 0.35f * s};
        const float radius = 0.22f * s;
        // A white disc 2 pixels larger gives the badge a rim.
        frame.push_back(overlay::FilledCircle{center, radius + 2.0f, {1.0f, 1.0f, 1.0f, 1.0f}});
        frame.push_back(overlay::FilledCircle{center, radius, o.badge_color});
        std::string glyph = badge_glyph(*o.badge_label);
        const float size = (glyph.size() == 1 ? 0.26f : 0.22f) * s;
        frame.push_back(overlay::Glyph{center, std::move(glyph), size, {1.0f, 1.0f, 1.0f, 1.0f}});
    }
    return frame;
}

}  // namespace corvane
