/*
 * Checks the flags that `toolbar_state` derives from an App in its boot state. Each test sets
 * fields of the App directly, calls `toolbar_state`, and compares the returned flags, so no test
 * depends on messages or on an earlier update. The puzzle buttons depend on the list's size and
 * position, the toggles on the applied settings, and the main-line button on the saved game
 * against the current moves and redo list.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "views/toolbar_state.h"

namespace corvane {
namespace {

// Each row gives the inputs (count, current, favourite) and then the expected flags. The rows show
// the rules: prev is on when current > 0, next when current + 1 < count, and redo and the
// favourite mark only when there is at least one puzzle. For example, {3, 1} has both prev and
// next on, and {3, 2} has next off.
TEST(ToolbarState, PuzzleButtonsFollowThePositionInTheList) {
    const struct {
        std::size_t count, current;
        bool favourite;
        bool prev, next, shown_favourite, redo;
    } cases[] = {
        {0, 0, true, false, false, false, false},  // no puzzles: nothing to go to or restart, no favourite
        {1, 0, true, false, false, true, true},   {3, 0, false, false, true, false, true},
        {3, 1, false, true, true, false, true},   {3, 2, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        // A fresh App for every row, so the puzzle list and flags of the previous row cannot leak
        // into this one.
        App app = testing::boot_state_app();
        // Default-built puzzles are enough, because only the list's size is read here.
        app.puzzle.puzzles.resize(c.count);
        app.puzzle.current_puzzle = c.current;
        app.puzzle.current_puzzle_is_favourite = c.favourite;
        const ToolbarState state = toolbar_state(app);
        EXPECT_EQ(state.puzzle_count, c.count);
        // Streams "count/current" so a failure names its row.
        EXPECT_EQ(state.prev_enabled, c.prev) << c.count << "/" << c.current;
        EXPECT_EQ(state.next_enabled, c.next) << c.count << "/" << c.current;
        EXPECT_EQ(state.is_favourite, c.shown_favourite) << c.count << "/" << c.current;
        EXPECT_EQ(state.redo_enabled, c.redo) << c.count << "/" << c.current;
    }
}

// The editable page values and the applied values disagree in opposite directions, so the flags
// can match only if they are read from `applied`. `flip_board` and `engine_stopped` have no
// applied copy here and are read as set.
TEST(ToolbarState, SoundAndAutoLoadShowTheAppliedSettingsNotThePageEdits) {
    App app = testing::boot_state_app();
    app.settings_tab.play_sound = false;
    app.settings_tab.applied.play_sound = true;
    app.settings_tab.auto_load_next = true;
    app.settings_tab.applied.auto_load_next = false;
    app.settings_tab.flip_board = true;
    app.engine.engine_stopped = false;
    const ToolbarState state = toolbar_state(app);
    EXPECT_TRUE(state.play_sound);
    EXPECT_FALSE(state.auto_load_next);
    EXPECT_TRUE(state.flip_board);
    EXPECT_TRUE(state.engine_running);
}

// The saved line is e4 e5 Nf3. The redo list is read from its back, so {"Nf3", "e5"} replays e5
// and then Nf3, and the moves plus redo rebuild exactly the saved line.
TEST(ToolbarState, TheMainLineIsOfferedOnlyAfterLeavingIt) {
    App app = testing::boot_state_app();
    EXPECT_FALSE(toolbar_state(app).main_line_available);  // nothing saved
    app.game.saved_main_game = SavedGame{};
    app.game.saved_main_game->san_moves = {"e4", "e5", "Nf3"};
    app.game.san_moves = {"e4"};
    app.game.san_moves_redo = {"Nf3", "e5"};  // stepped back inside the main line
    EXPECT_FALSE(toolbar_state(app).main_line_available);
    // Replaying this gives e4 e5 Nf6, which leaves the saved line, so the button is offered.
    app.game.san_moves_redo = {"Nf6", "e5"};
    EXPECT_TRUE(toolbar_state(app).main_line_available);
    // A played move that differs (c5) counts as leaving the line even with nothing to redo.
    app.game.san_moves = {"e4", "c5"};
    app.game.san_moves_redo.clear();
    EXPECT_TRUE(toolbar_state(app).main_line_available);
}

}  // namespace
}  // namespace corvane
