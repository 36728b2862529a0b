#pragma once
// What the floating toolbar shows, taken from the state for every refresh.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app.h"

namespace corvane {

struct ToolbarState {
    std::string puzzle_index_text;
    std::uint64_t history_len = 0;
    std::uint64_t puzzle_count = 0;
    bool engine_running = false;
    bool flip_board = false;
    bool show_coordinates = false;
    bool eval_bar_shown = true;
    bool hints_shown = true;
    bool training_shown = true;
    bool course_shown = true;
    bool panel_shown = true;
    bool play_sound = true;      // the applied settings, not the page's edits
    bool auto_load_next = true;  // likewise
    bool review_in_progress = false;
    std::size_t review_done = 0;
    std::size_t review_total = 0;
    bool main_line_available = false;
    bool prev_enabled = false;
    bool next_enabled = false;
    bool redo_enabled = false;  // a puzzle of the list is current, to restart
    bool is_favourite = false;
    std::uint8_t puzzle_state = 0;
    PlayerSide player_side = PlayerSide::BothSides;
    BoardMode board_mode = BoardMode::Puzzle;
    BoardTheme board_theme{};

    friend bool operator==(const ToolbarState&, const ToolbarState&) = default;
};

// The toolbar's snapshot of `app`. The main line counts as available when a
// main line is saved and the whole current line (played and taken-back
// moves) differs from it.
[[nodiscard]] ToolbarState toolbar_state(const App& app);

// "🤖 Review Game", or while a review runs the cancel that also tells how far
// it is: "✖ Cancel Review (3/41)".
[[nodiscard]] std::string review_button_text(const ToolbarState& state);

}  // namespace corvane
