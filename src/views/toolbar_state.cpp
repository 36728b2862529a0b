/*
 * Builds the toolbar's snapshot from App in one pass, copying view, settings, review and puzzle
 * fields and deriving the button states. Whether the main line can be restored comes from
 * comparing the played and taken-back moves with the saved main game. Because ToolbarState
 * compares with a defaulted ==, one snapshot can be compared with another; review_button_text
 * reads only the snapshot, never App.
 */
#include "views/toolbar_state.h"

#include <algorithm>
#include <string>

namespace corvane {

namespace {

bool line_differs_from_saved(const App& app) {
    // Without a saved main game there is nothing to restore.
    if (!app.game.saved_main_game) return false;
    const auto& saved = app.game.saved_main_game->san_moves;
    // The current line is the played moves followed by the redo moves; a different total length
    // means the lines differ and also keeps the comparisons below inside saved.
    if (app.game.san_moves.size() + app.game.san_moves_redo.size() != saved.size()) return true;
    if (!std::equal(app.game.san_moves.begin(), app.game.san_moves.end(), saved.begin())) return true;
    // The redo moves are compared in reverse order with the saved moves after the played ones:
    // saved e4 e5 Nf3, played e4 and redo [Nf3, e5] match.
    return !std::equal(app.game.san_moves_redo.rbegin(), app.game.san_moves_redo.rend(),
                       saved.begin() + static_cast<std::ptrdiff_t>(app.game.san_moves.size()));
}

}  // namespace

ToolbarState toolbar_state(const App& app) {
    ToolbarState state;
    const std::uint64_t count = app.puzzle.puzzles.size();
    state.puzzle_index_text = app.puzzle.puzzle_index_text;
    state.history_len = app.game.history.size();
    state.puzzle_count = count;
    state.engine_running = !app.engine.engine_stopped;
    state.flip_board = app.settings_tab.flip_board;
    state.show_coordinates = app.settings_tab.show_coordinates;
    state.eval_bar_shown = app.view.eval_bar_shown;
    state.hints_shown = app.view.hints_shown;
    state.training_shown = app.view.training_shown;
    state.course_shown = app.view.course_shown;
    state.panel_shown = app.view.panel_shown;
    state.play_sound = app.settings_tab.applied.play_sound;
    state.auto_load_next = app.settings_tab.applied.auto_load_next;
    state.review_in_progress = app.review.review_in_progress;
    state.review_done = app.review.review_done;
    state.review_total = app.review.review_total;
    state.main_line_available = line_differs_from_saved(app);
    // count - 1 is evaluated only when count is above 0, so an empty list cannot wrap; with 5
    // puzzles, index 4 disables next.
    state.prev_enabled = count > 0 && app.puzzle.current_puzzle > 0;
    state.next_enabled = count > 0 && app.puzzle.current_puzzle < count - 1;
    // Redo restarts the current puzzle whatever became of it, the last one
    // of the list solved included; without one it could do nothing.
    state.redo_enabled = app.puzzle.current_puzzle < count;
    // An empty list never shows a favourite.
    state.is_favourite = count > 0 && app.puzzle.current_puzzle_is_favourite;
    // The puzzle state is kept as its underlying number.
    state.puzzle_state = static_cast<std::uint8_t>(app.puzzle.puzzle_state);
    state.player_side = app.player_side;
    state.board_mode = app.board_mode;
    state.board_theme = app.settings_tab.board_theme;
    return state;
}

std::string review_button_text(const ToolbarState& state) {
    // The progress shows the snapshot's done and total counts.
    if (!state.review_in_progress) return "🤖 Review Game";
    return "✖ Cancel Review (" + std::to_string(state.review_done) + "/" + std::to_string(state.review_total) + ")";
}

}  // namespace corvane
