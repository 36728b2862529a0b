// Arrow keys are turned into other messages within the same update; they
// must act exactly like the message they stand for.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <fmt/format.h>

#include <fstream>

#include "chess/fen.h"
#include "core/app.h"
#include "core/task.h"

namespace corvane {
namespace {

// The state a re-dispatched message may touch, as one comparable text.
std::string digest(const App& app) {
    // Everything is folded into one string, so a mismatch shows which part differs.
    std::string text = chess::to_fen(app.game.board) + "|" + chess::to_fen(app.puzzle.puzzle_board);
    for (const auto& list :
         {app.game.display_moves, app.game.san_moves, app.game.display_moves_redo, app.game.san_moves_redo})
        text += "|" + fmt::format("{}", fmt::join(list, ","));
    text += fmt::format("|{} {} {} {}", app.game.history.size(), app.game.redo_history.size(),
                        app.game.eval_history.size(), app.game.eval_history_redo.size());
    text += fmt::format("|mode {} side {} colour {} tab {}", int(app.board_mode), int(app.player_side),
                        int(app.engine_game_color), int(app.view.panel_tab));
    text += fmt::format("|shown {} {} {} {} {}", app.view.eval_bar_shown, app.view.hints_shown, app.view.training_shown,
                        app.view.course_shown, app.view.panel_shown);
    const auto& page = app.settings_tab;
    text +=
        fmt::format("|page {} {} {} {}", page.flip_board, page.show_coordinates, page.play_sound, page.auto_load_next);
    text += fmt::format("|engine {} {} {} {}", app.engine.engine_stopped, app.engine.engine_launch.fen,
                        app.engine.engine_launch.launch_counter, app.engine.analysis.eval_text);
    text += fmt::format("|puzzle {} {} {} {}", app.puzzle.current_puzzle, app.puzzle.puzzle_index_text,
                        int(app.puzzle.puzzle_state), app.status.status_text);
    text += fmt::format("|open {} {} {}", app.setup_page_open, app.report.report_open, app.review.review_in_progress);
    text += fmt::format("|arrows {} last {}", app.marks.user_arrows.size(), app.marks.last_move.has_value());
    return text;
}

class Redispatch : public ::testing::Test {
protected:
    // A game of three moves with the last one taken back, and an engine file.
    App game(BoardMode mode) {
        auto environment = std::make_shared<testing::FakeEnvironment>();
        environment->files = {engine_};
        App app = testing::boot_state_app(environment);
        app.board_mode = BoardMode::Analysis;
        for (const char* move : {"e4", "e5", "Nf3"}) (void)app.update(msg::PlayUciMove{move});
        (void)app.update(msg::TakeBack{});
        app.board_mode = mode;
        // The engine path and a user arrow are set so the digest would show if either path
        // relaunches the engine or clears arrows.
        app.engine.engine_launch.engine_path = engine_;
        app.marks.user_arrows = {{1, 2}};
        return app;
    }

    testing::SourceTranslations translations_;
    std::string engine_ = "/opt/engine";
};

TEST_F(Redispatch, ArrowKeysActLikeTheirMessagePerMode) {
    const struct {
        BoardMode mode;
        NamedKey key;
        Message same_as;
        bool moves;  // whether the message changes the game in this state
    } cases[] = {
        {BoardMode::Analysis, NamedKey::ArrowLeft, msg::TakeBack{}, true},
        {BoardMode::Analysis, NamedKey::ArrowRight, msg::StepForward{}, true},
        {BoardMode::VsEngine, NamedKey::ArrowLeft, msg::TakeBack{}, true},
        {BoardMode::OpeningTrainer, NamedKey::ArrowRight, msg::StepForward{}, true},
        {BoardMode::Puzzle, NamedKey::ArrowLeft, msg::PreviousPuzzle{}, false},
        {BoardMode::Puzzle, NamedKey::ArrowRight, msg::NextPuzzle{}, false},
    };
    for (const auto& c : cases) {
        // Two identical apps: one gets the key event, the other the message it should stand for.
        App by_key = game(c.mode);
        App direct = game(c.mode);
        const std::string before = digest(direct);
        const Task key_task = by_key.update(msg::EventOccurred{event::KeyPressed{c.key, ""}});
        const Task direct_task = direct.update(c.same_as);
        EXPECT_EQ(digest(by_key), digest(direct)) << int(c.mode) << " " << int(c.key);
        // The returned Task must match as well, not only the state.
        EXPECT_EQ(key_task, direct_task);
        // Equality alone would pass if both paths did nothing, so cases that should move must also
        // change the state. The puzzle cases are only required to match.
        if (c.moves) {
            EXPECT_NE(digest(direct), before) << int(c.mode) << " " << int(c.key);
        }
    }
    // Key releases and keys other than left and right arrow are expected to leave every digested
    // field as it was.
    App released = game(BoardMode::Analysis);
    const std::string before = digest(released);
    (void)released.update(msg::EventOccurred{event::KeyReleased{NamedKey::ArrowLeft}});
    (void)released.update(msg::EventOccurred{event::KeyPressed{NamedKey::ArrowUp, ""}});
    EXPECT_EQ(digest(released), before);
}

}  // namespace
}  // namespace corvane
