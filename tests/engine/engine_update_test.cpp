// The update step's side of the engine: storing its reports, its moves in a
// game against it, new games, sides and stepping forward.
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "base/channel.h"
#include "chess/fen.h"
#include "chess/types.h"
#include "update/board/game_navigation.h"
#include "update/engine/engine_update.h"
#include "views/engine_panel_texts.h"

namespace corvane {
namespace {

using testing::engine_commands_of;
using testing::sounds_of;

// Dereferences without checking, so only valid square names are passed.
Square sq(std::string_view name) { return *chess::parse_square(name); }
MoveMark arrow(std::string_view from, std::string_view to) { return MoveSquares{sq(from), sq(to)}; }

// The fixture starts in Analysis with the engine running and its queue attached, sounds on, at the
// start position. Reports are dropped while the engine is stopped, so engine_stopped must be false
// here.
class EngineEvents : public ::testing::Test {
protected:
    EngineEvents() {
        app_.board_mode = BoardMode::Analysis;
        app_.engine.engine_stopped = false;
        app_.engine.engine_sender = queue_.sender;
        app_.settings_tab.applied.play_sound = true;
        show("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    }
    // Resets the history to this one board and the evaluation history to a single 0, so a history
    // size of 1 means no move was made.
    void show(const std::string& fen) {
        app_.game.board = *chess::parse_fen(fen);
        app_.game.history = {app_.game.board};
        app_.game.eval_history = {0.0f};
    }
    // A game against the engine where the user plays `human`.
    void versus_engine(std::uint8_t human) {
        app_.board_mode = BoardMode::VsEngine;
        (void)app_.update(msg::SetPlayerSide{human});
    }
    // Builds an EngineUpdate without the position field that the dropped-report test fills in.
    Task report(std::optional<EngineScore> score, std::optional<std::string> best,
                std::vector<std::string> lines = {}) {
        return app_.update(msg::EngineOutput{EngineUpdate{score, std::move(best), std::move(lines)}});
    }
    // A centipawn score has the mate flag false. For example, cp(-35) shows as "-0.35" with a bar
    // value of -0.35.
    static EngineScore cp(float centipawns) { return {false, centipawns}; }
    static EngineScore mate(float moves) { return {true, moves}; }

    testing::SourceTranslations translations_;
    Channel<EngineCommand> queue_ = make_channel<EngineCommand>(stream_channel_capacity);
    App app_ = testing::boot_state_app();
};

// The report carries the engine's score as read; the text and the bar's
// value are both made from it.
TEST_F(EngineEvents, ScoresGiveTheTextAndTheBarsValue) {
    // Mate scores pin the bar to +100 or -100 by their sign. The sign of zero counts: mate(-0.0)
    // reads "Mate in -0" and gives -100.
    const struct {
        EngineScore score;
        const char* text;
        float value;
    } cases[] = {
        {cp(-35), "-0.35", -0.35f},           {cp(50), "0.50", 0.5f},         {cp(-0.0f), "0.00", 0.0f},
        {cp(1234), "12.34", 12.34f},          {mate(3), "Mate in 3", 100.0f}, {mate(-2), "Mate in -2", -100.0f},
        {mate(-0.0f), "Mate in -0", -100.0f},
    };
    for (const auto& c : cases) {
        // Set to an unrelated value before each report, so a match proves the report wrote it.
        app_.engine.analysis.evaluation = 7.0f;
        (void)report(c.score, std::nullopt);
        EXPECT_EQ(app_.engine.analysis.eval_text, c.text);
        EXPECT_FLOAT_EQ(app_.engine.analysis.evaluation, c.value) << c.text;
    }
    // A report without an evaluation keeps the last one.
    (void)report(std::nullopt, std::nullopt);
    // The report with no score leaves the last text and value in place.
    EXPECT_EQ(app_.engine.analysis.eval_text, "Mate in -0");
    EXPECT_FLOAT_EQ(app_.engine.analysis.evaluation, -100.0f);
}

TEST_F(EngineEvents, EachOfTheFirstThreeLinesGetsAnArrowForItsLegalFirstMove) {
    (void)report(std::nullopt, std::nullopt, {"0.35 | e2e4 e7e5 g1f3", " | g1f3", "", "0.10 | d2d4"});
    EXPECT_EQ(app_.engine.analysis.engine_arrows,
              (std::array<MoveMark, 4>{std::nullopt, arrow("e2", "e4"), arrow("g1", "f3"), std::nullopt}));
    EXPECT_EQ(app_.engine.analysis.pv_lines.size(), 4u);
    // Illegal, too short, unreadable: no arrows, and the old ones go.
    (void)report(std::nullopt, std::nullopt, {"0.1 | e2e5", "0.1 | e2", "0.1 | z9e4"});
    EXPECT_EQ(app_.engine.analysis.engine_arrows, (std::array<MoveMark, 4>{}));
}

TEST_F(EngineEvents, ReportsAreDroppedInPuzzleModeAndAfterTheEngineStopped) {
    // Two drops are covered: Puzzle mode with the engine running, and Analysis with the engine
    // stopped. Both return no task and store nothing.
    for (const bool puzzle : {true, false}) {
        app_.board_mode = puzzle ? BoardMode::Puzzle : BoardMode::Analysis;
        app_.engine.engine_stopped = !puzzle;
        EXPECT_EQ(report(cp(50), "e2e4", {"0.50 | e2e4"}), Task::none());
        EXPECT_EQ(app_.engine.analysis.eval_text, "");
        EXPECT_TRUE(app_.engine.analysis.pv_lines.empty());
        EXPECT_EQ(app_.engine.analysis.engine_arrows[0], std::nullopt);
    }
}

TEST_F(EngineEvents, TheEngineOnItsTurnPlaysItsBestMoveAndSearchesOn) {
    // White pawn on e7, White to move. The user plays Black, so the engine is on move and its best
    // move e7e8q is played, the fifth character choosing the queen.
    show("8/4P3/8/8/8/8/k7/7K w - - 0 1");
    versus_engine(1);  // the user plays Black
    // Redo entries are planted so the test can see that an engine move discards them.
    app_.game.redo_history = {app_.game.board};
    app_.game.display_moves_redo = {"x"};
    const Task task = report(cp(300), "e7e8q", {"3.00 | e7e8q a2b3"});
    const Position queened = *chess::parse_fen("4Q3/8/8/8/8/8/k7/7K b - - 0 1");
    EXPECT_EQ(app_.game.board, queened);
    EXPECT_EQ(app_.game.history.size(), 2u);
    EXPECT_EQ(app_.game.san_moves, std::vector<std::string>{"e8=Q"});
    // The report's 300 centipawns are appended as 3.0 for the new position.
    EXPECT_EQ(app_.game.eval_history, (std::vector<float>{0.0f, 3.0f}));
    EXPECT_TRUE(app_.game.redo_history.empty());
    EXPECT_TRUE(app_.game.display_moves_redo.empty());
    EXPECT_EQ(app_.marks.last_move, arrow("e7", "e8"));
    // The arrows, lines and text described the position before the move, so they are cleared.
    EXPECT_EQ(app_.engine.analysis.engine_arrows, (std::array<MoveMark, 4>{}));
    EXPECT_TRUE(app_.engine.analysis.pv_lines.empty());
    EXPECT_EQ(app_.engine.analysis.eval_text, "");
    EXPECT_EQ(sounds_of(task), std::vector<SoundKind>{SoundKind::OnePiece});
    const auto commands = engine_commands_of(task);
    ASSERT_FALSE(commands.empty());
    // The first command is the new position's FEN, so the engine keeps searching from it.
    EXPECT_EQ(commands.front(), "4Q3/8/8/8/8/8/k7/7K b - - 0 1");
}

TEST_F(EngineEvents, TheBestMoveIsOnlyAnArrowWhenTheEngineMayNotMove) {
    struct Case {
        const char* name;
        BoardMode mode;
        std::uint8_t side;
    };
    for (const Case& c : {Case{"both sides", BoardMode::VsEngine, 2}, Case{"user to move", BoardMode::VsEngine, 0},
                          Case{"analysis", BoardMode::Analysis, 1}}) {
        show("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        app_.board_mode = c.mode;
        (void)app_.update(msg::SetPlayerSide{c.side});
        app_.board_mode = c.mode;
        const Task task = report(cp(30), "e2e4");
        EXPECT_EQ(app_.game.history.size(), 1u) << c.name;
        EXPECT_EQ(app_.engine.analysis.best_move, "e2e4") << c.name;
        EXPECT_EQ(app_.engine.analysis.engine_arrows[0], arrow("e2", "e4")) << c.name;
        // Not the engine's turn, so nothing is played and no task is returned. The move is only
        // recorded and drawn.
        EXPECT_EQ(task, Task::none()) << c.name;
    }
}

TEST_F(EngineEvents, AStaleBestMoveIsKeptButNeitherDrawnNorPlayed) {
    // The engine, playing White, answers at once with d2d4, giving two positions. The take-back
    // then returns to the start position with White to move.
    versus_engine(1);
    (void)report(cp(30), "d2d4");
    ASSERT_EQ(app_.game.history.size(), 2u);
    (void)app_.update(msg::TakeBack{});
    app_.engine.analysis.engine_arrows[0] = arrow("a2", "a3");
    // Black's reply from a search of the old position.
    (void)report(cp(30), "e7e5");
    EXPECT_EQ(app_.game.history.size(), 1u);
    EXPECT_EQ(app_.engine.analysis.best_move, "e7e5");
    EXPECT_EQ(app_.engine.analysis.engine_arrows[0], arrow("a2", "a3"));
    // Too short to name two squares: nothing changes.
    (void)report(cp(30), "e2");
    EXPECT_EQ(app_.engine.analysis.best_move, "e7e5");
}

TEST_F(EngineEvents, EngineMovesSoundAsWhatTheyDo) {
    // The en passant capture lands on an empty square yet sounds as a capture. The a8 rook move
    // mates behind the pawns on f7, g7 and h7 but only checks on an open board. A quiet move gives
    // OnePiece, and taking the b1 knight gives Capture.
    const std::tuple<const char*, const char*, SoundKind> cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", SoundKind::Capture},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", SoundKind::Checkmate},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", SoundKind::Check},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a2", SoundKind::OnePiece},
        {"4k3/8/8/8/8/8/8/Rn2K3 w - - 0 1", "a1b1", SoundKind::Capture},
    };
    for (const auto& [fen, move, sound] : cases) {
        show(fen);
        versus_engine(1);
        EXPECT_EQ(sounds_of(report(cp(100), move)), std::vector<SoundKind>{sound}) << fen << " " << move;
        EXPECT_EQ(app_.game.history.size(), 2u);
    }
    show("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    // With sound off, the same capture returns no sound effect.
    app_.settings_tab.applied.play_sound = false;
    EXPECT_TRUE(sounds_of(report(cp(100), "e5d6")).empty());
}

TEST_F(EngineEvents, ANewGameStartsFromScratchInEveryModeWithAReset) {
    // Every field a game touches is filled with leftovers before NewEngineGame, in each of the
    // four modes.
    for (const BoardMode mode :
         {BoardMode::Analysis, BoardMode::VsEngine, BoardMode::VsPgn, BoardMode::OpeningTrainer}) {
        show("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
        app_.board_mode = mode;
        app_.player_side = PlayerSide::White;
        app_.game.history.push_back(app_.game.board);
        app_.game.redo_history = {app_.game.board};
        app_.game.san_moves = {"Ra2"};
        app_.game.display_moves = {"Ra2"};
        app_.game.eval_history = {0.0f, 1.5f};
        app_.game.eval_history_redo = {2.0f};
        app_.game.san_moves_redo = {"Ke7"};
        app_.game.move_labels[0] = "Blunder";
        app_.game.white_name = "Carlsen";
        app_.puzzle.puzzle_board = *chess::parse_fen("4k3/8/8/8/8/8/8/R3K3 b - - 0 1");
        app_.marks.user_arrows = {{0, 8}};
        app_.marks.last_move = arrow("a1", "a2");
        app_.engine.analysis.eval_text = "1.50";
        app_.engine.analysis.evaluation = 1.5f;
        app_.engine.analysis.best_move = "a2a3";
        app_.engine.analysis.pv_lines = {"1.50 | a2a3"};
        app_.engine.analysis.engine_arrows[0] = arrow("a2", "a3");

        const Task task = app_.update(msg::NewEngineGame{});
        const Position start = Position::start();
        EXPECT_EQ(app_.game.board, start);
        EXPECT_EQ(app_.puzzle.puzzle_board, *chess::parse_fen("4k3/8/8/8/8/8/8/R3K3 b - - 0 1"))
            << "the puzzle keeps its board";
        EXPECT_EQ(app_.game.history, std::vector<Position>{start});
        EXPECT_TRUE(app_.game.redo_history.empty() && app_.game.san_moves.empty() && app_.game.display_moves.empty() &&
                    app_.game.san_moves_redo.empty() && app_.game.eval_history_redo.empty());
        EXPECT_EQ(app_.game.eval_history, std::vector<float>{0.0f});
        EXPECT_TRUE(app_.game.move_labels.empty());
        // The name resets to the default text rather than being emptied.
        EXPECT_EQ(app_.game.white_name, "White Player");
        EXPECT_TRUE(app_.marks.user_arrows.empty());
        EXPECT_EQ(app_.marks.last_move, std::nullopt);
        EXPECT_EQ(app_.engine.analysis.eval_text, "");
        EXPECT_EQ(app_.engine.analysis.best_move, "");
        EXPECT_FLOAT_EQ(app_.engine.analysis.evaluation, 0.0f);
        EXPECT_EQ(app_.engine.analysis.engine_arrows, (std::array<MoveMark, 4>{}));
        const auto commands = engine_commands_of(task);
        ASSERT_FALSE(commands.empty());
        // The new game's first engine command is the start FEN.
        EXPECT_EQ(commands.front(), std::string(chess::kStartFen));
    }
}

TEST_F(EngineEvents, ColourAndSideChoicesWakeTheEngineOnlyOnItsTurn) {
    versus_engine(0);
    // The user has White (side 0). Colour 0 then sends nothing, while colour 1 records
    // Color::Black and sends the start FEN.
    EXPECT_TRUE(engine_commands_of(app_.update(msg::SetEngineGameColor{0})).empty());
    EXPECT_EQ(engine_commands_of(app_.update(msg::SetEngineGameColor{1})),
              std::vector<EngineCommand>{std::string(chess::kStartFen)});
    EXPECT_EQ(app_.engine_game_color, chess::Color::Black);
    // 7 is out of range and is ignored with no task.
    EXPECT_EQ(app_.update(msg::SetEngineGameColor{7}), Task::none());

    // A side for the user in VsEngine sends the position and sets the colour.
    EXPECT_EQ(engine_commands_of(app_.update(msg::SetPlayerSide{0})),
              std::vector<EngineCommand>{std::string(chess::kStartFen)});
    EXPECT_EQ(app_.engine_game_color, chess::Color::White);
    EXPECT_EQ(app_.player_side, PlayerSide::White);
}

TEST_F(EngineEvents, BothSidesForgetsTheBestMoveExceptInVsPgn) {
    // SetPlayerSide 2 sets BothSides and keeps the colour. It clears the best move and its arrow
    // in every mode except VsPgn.
    for (const BoardMode mode : {BoardMode::VsEngine, BoardMode::Analysis, BoardMode::VsPgn}) {
        app_.board_mode = mode;
        app_.player_side = PlayerSide::White;
        app_.engine.analysis.best_move = "e2e4";
        app_.engine.analysis.engine_arrows[0] = arrow("e2", "e4");
        (void)app_.update(msg::SetPlayerSide{2});
        EXPECT_EQ(app_.player_side, PlayerSide::BothSides);
        EXPECT_EQ(app_.engine_game_color, chess::Color::White) << "both sides keeps the colour";
        const bool kept = mode == BoardMode::VsPgn;
        EXPECT_EQ(app_.engine.analysis.best_move, kept ? "e2e4" : "");
        EXPECT_EQ(app_.engine.analysis.engine_arrows[0], kept ? arrow("e2", "e4") : std::nullopt);
    }
}

TEST_F(EngineEvents, StepForwardAtTheEndOfTheLineStillClearsAndSounds) {
    // The position after 1.e4 e5 with empty redo stacks, so there is nothing to step forward to.
    show("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
    app_.game.san_moves = {"e4", "e5"};
    app_.engine.analysis.eval_text = "0.2";
    app_.engine.analysis.best_move = "g1f3";
    app_.engine.analysis.pv_lines = {"0.20 | g1f3"};
    app_.engine.analysis.engine_arrows = {arrow("g1", "f3"), arrow("g1", "f3"), std::nullopt, std::nullopt};
    const Position before = app_.game.board;
    // The board stays as it was, yet the analysis is still cleared and a move sound still plays.
    const Task task = app_.update(msg::StepForward{});
    EXPECT_EQ(app_.game.board, before);
    EXPECT_EQ(app_.engine.analysis.engine_arrows, (std::array<MoveMark, 4>{}));
    EXPECT_EQ(app_.engine.analysis.eval_text, "");
    EXPECT_TRUE(app_.engine.analysis.pv_lines.empty());
    EXPECT_EQ(sounds_of(task), std::vector<SoundKind>{SoundKind::OnePiece});
}

TEST_F(EngineEvents, StepForwardReplaysThenAnswersFromTheReferenceOrTheBook) {
    // From the redo stacks: the position goes to the running engine.
    const Position after_e4 = *chess::parse_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    // Each redo stack holds one entry for 1.e4. Stepping forward moves one entry from each into
    // the main lists.
    app_.game.redo_history = {after_e4};
    app_.game.san_moves_redo = {"e4"};
    app_.game.display_moves_redo = {"e4"};
    app_.game.eval_history_redo = {0.3f};
    const Task replay = app_.update(msg::StepForward{});
    EXPECT_EQ(app_.game.board, after_e4);
    EXPECT_EQ(app_.game.san_moves, std::vector<std::string>{"e4"});
    EXPECT_EQ(app_.game.eval_history, (std::vector<float>{0.0f, 0.3f}));
    // The replayed position goes to the running engine as its FEN.
    EXPECT_EQ(engine_commands_of(replay).front(), chess::to_fen(after_e4));

    // VsPgn: the reference reply, in SAN.
    app_.board_mode = BoardMode::VsPgn;
    // In VsPgn, the reference reply is given in SAN. It is played, and the current evaluation of
    // 0.4 is appended for it.
    app_.reference.reference_top_move = "c5";
    app_.engine.analysis.evaluation = 0.4f;
    (void)app_.update(msg::StepForward{});
    EXPECT_EQ(app_.game.san_moves, (std::vector<std::string>{"e4", "c5"}));
    EXPECT_EQ(app_.game.eval_history, (std::vector<float>{0.0f, 0.3f, 0.4f}));
    EXPECT_EQ(app_.marks.last_move, arrow("c7", "c5"));
    // Qh4 is not a legal White move here, so nothing is played and the history stays at three
    // positions.
    app_.reference.reference_top_move = "Qh4";  // not legal here: nothing
    (void)app_.update(msg::StepForward{});
    EXPECT_EQ(app_.game.history.size(), 3u);

    // OpeningTrainer: the first book candidate; the trainer refreshes its
    // candidates after the move, so the one played is taken before.
    show("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    app_.board_mode = BoardMode::OpeningTrainer;
    // b7b8n underpromotes to a knight. The expected SAN b8=N and the knight on b8 show that the
    // fifth character is honoured.
    app_.books.book_candidates = {BookCandidate{"b7b8n", 5}, BookCandidate{"e1e2", 9}};
    app_.game.san_moves.clear();
    app_.game.display_moves.clear();
    const Task trained = app_.update(msg::StepForward{});
    EXPECT_EQ(app_.game.board.piece_at(sq("b8")), (chess::Piece{chess::Color::White, chess::PieceKind::Knight}));
    EXPECT_EQ(app_.game.san_moves, std::vector<std::string>{"b8=N"});
    // The Task must be exactly one sound followed by one SendToEngine, so the book move's position
    // goes out only once.
    EXPECT_EQ(trained, Task::sound(SoundKind::OnePiece)
                           .then(Task::of(effect::SendToEngine{queue_.sender, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"})))
        << "the book move's position reaches the engine once";
}

TEST_F(EngineEvents, StoppingClearsTheAnalysisAndAnExitClosesTheWindow) {
    app_.engine.analysis.eval_text = "0.3";
    app_.engine.analysis.evaluation = 0.3f;
    app_.engine.analysis.engine_arrows[2] = arrow("e2", "e4");
    // A plain stop sends STOP and clears the evaluation, its bar value and all arrows.
    EXPECT_EQ(engine_commands_of(app_.update(msg::EngineStopped{false})), std::vector<EngineCommand>{"STOP"});
    EXPECT_TRUE(app_.engine.engine_stopped);
    EXPECT_EQ(app_.engine.analysis.eval_text, "");
    EXPECT_FLOAT_EQ(app_.engine.analysis.evaluation, 0.0f);
    EXPECT_EQ(app_.engine.analysis.engine_arrows, (std::array<MoveMark, 4>{}));

    app_.engine.engine_stopped = false;
    // An exiting stop returns one settings write marked close_after.
    const Task exiting = app_.update(msg::EngineStopped{true});
    const auto writes = testing::effects_of<effect::WriteSettings>(exiting);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(writes[0].close_after);
}

TEST_F(EngineEvents, AnEngineThatStopsUnaskedIsExplainedAndCanBeStartedAgain) {
    auto environment = std::make_shared<testing::FakeEnvironment>();
    environment->files.insert("/engines/sf");
    app_.environment = environment;
    app_.engine.engine_launch.engine_path = "/engines/sf";
    // Each failure kind maps to a fixed notice. The detail text, if any, is placed inside the
    // sentence or in parentheses.
    const struct {
        EngineFailure failure;
        const char* notice;
    } cases[] = {
        {{EngineFailureKind::CannotStart, "Permission denied"}, "The engine could not be started: Permission denied"},
        {{EngineFailureKind::NoHandshake, ""}, "The engine did not answer in time; it may not be a UCI chess engine."},
        {{EngineFailureKind::Exited, "exit code 0"}, "The engine quit unexpectedly (exit code 0)"},
        {{EngineFailureKind::Crashed, "signal 9 (Killed)"}, "The engine crashed (signal 9 (Killed))"},
        {{EngineFailureKind::Unresponsive, "Broken pipe"}, "The engine stopped responding (Broken pipe)"},
    };
    for (const auto& c : cases) {
        app_.notice.clear();
        app_.engine.engine_stopped = false;
        // Reattached each round because an unasked stop drops the engine's sender.
        app_.engine.engine_sender = queue_.sender;
        app_.engine.analysis.eval_text = "0.3";
        (void)app_.update(msg::EngineStopped{false, c.failure});
        EXPECT_EQ(app_.notice.text, c.notice);
        EXPECT_TRUE(app_.engine.engine_stopped) << "the toolbar shows the engine stopped";
        EXPECT_FALSE(app_.engine.engine_sender) << "its queue is gone with it";
        EXPECT_EQ(app_.engine.analysis.eval_text, "");
        // Start must raise the launch counter, which is how a new launch is requested.
        const auto launch = app_.engine.engine_launch.launch_counter;
        EXPECT_EQ(app_.update(msg::EngineRestartRequested{}), Task::none());
        EXPECT_FALSE(app_.engine.engine_stopped) << "Start works again";
        EXPECT_GT(app_.engine.engine_launch.launch_counter, launch);
    }
    // An engine file that went away is named when Start is pressed.
    (void)app_.update(msg::EngineStopped{false});
    // With the file gone from the environment, Start leaves the engine stopped and names the
    // missing path.
    environment->files.clear();
    (void)app_.update(msg::EngineRestartRequested{});
    EXPECT_TRUE(app_.engine.engine_stopped);
    EXPECT_EQ(app_.notice.text, "No engine file at /engines/sf");
}

TEST_F(EngineEvents, AReportAboutAnotherPositionIsDropped) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const std::string after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    show(after_e4);
    (void)app_.update(msg::EngineOutput{EngineUpdate{EngineScore{false, 30}, "e2e4", {"0.30 | e2e4 e7e5"}, start}});
    EXPECT_EQ(app_.engine.analysis.eval_text, "");
    EXPECT_TRUE(app_.engine.analysis.pv_lines.empty());
    EXPECT_EQ(app_.engine.analysis.best_move, "");
    (void)app_.update(msg::EngineOutput{EngineUpdate{EngineScore{false, 30}, "e7e5", {"0.30 | e7e5"}, after_e4}});
    EXPECT_EQ(app_.engine.analysis.best_move, "e7e5");
    EXPECT_EQ(app_.engine.analysis.pv_lines, std::vector<std::string>{"0.30 | e7e5"});
}

TEST_F(EngineEvents, AFinishedGameShowsItsResultAndNoBestMove) {
    // White mated (the fool's mate), then Black stalemated.
    const struct {
        // The first case is White mated by the fool's mate, the second Black stalemated.
        const char* fen;
        const char* text;
        float evaluation;
    } cases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", "Checkmate: Black wins", -100.0f},
        {"k7/1R6/1K6/8/8/8/8/8 b - - 0 1", "Stalemate: draw", 0.0f},
    };
    for (const auto& c : cases) {
        show(c.fen);
        app_.engine.analysis.best_move = "d4b4";
        app_.engine.analysis.engine_arrows[0] = arrow("d4", "b4");
        (void)report(mate(-0.0f), std::nullopt, {"M-0 | "});
        EXPECT_EQ(app_.engine.analysis.eval_text, c.text);
        EXPECT_FLOAT_EQ(app_.engine.analysis.evaluation, c.evaluation);
        EXPECT_EQ(app_.engine.analysis.best_move, "");
        EXPECT_EQ(app_.engine.analysis.engine_arrows, (std::array<MoveMark, 4>{}));
        EXPECT_TRUE(app_.engine.analysis.pv_lines.empty());
        // The panel says how the game ended, with no empty "Best:" beside it.
        const auto panel = engine_panel_texts(app_);
        ASSERT_TRUE(panel.has_value());
        EXPECT_EQ(panel->evaluation, c.text);
        EXPECT_EQ(panel->best, std::nullopt);
    }
}

// Puzzle mode shows no engine reports, so nothing would replace what the
// engine said about the old board: it goes with the mode change.
TEST_F(EngineEvents, SwitchingToPuzzleModeTakesTheOldBoardsAnalysisAway) {
    // The same checkmate as above, so Puzzle mode has an analysis to discard.
    show("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    (void)report(mate(-0.0f), std::nullopt, {"M-0 | "});
    ASSERT_EQ(app_.engine.analysis.eval_text, "Checkmate: Black wins");

    (void)app_.update(msg::SetBoardMode{BoardMode::Puzzle});
    EXPECT_EQ(engine_panel_texts(app_), std::nullopt);
    // The bar value and the lines are reset too, not just hidden by the panel.
    EXPECT_FLOAT_EQ(app_.engine.analysis.evaluation, 0.0f);
    EXPECT_TRUE(app_.engine.analysis.pv_lines.empty());

    // A report arriving in Puzzle mode still shows nothing.
    (void)report(cp(35), "e2e4", {"0.35 | e2e4"});
    EXPECT_EQ(engine_panel_texts(app_), std::nullopt);
}

TEST_F(EngineEvents, TheEnginesMatingMoveEndsTheGameWithoutAStaleBestMove) {
    // The side is chosen before show(), and show() then resets the history to the mating position.
    versus_engine(1);  // the user plays Black; the engine White
    show("k7/8/1K6/8/8/8/8/7R w - - 0 1");
    // A stale best move planted so the test can see that the mating move clears it.
    app_.engine.analysis.best_move = "h2h1";
    (void)report(mate(1), "h1h8", {"M1 | h1h8"});
    ASSERT_EQ(app_.game.san_moves.back(), "Rh8#");
    // The result text comes from the position after the engine's move.
    EXPECT_EQ(app_.engine.analysis.eval_text, "Checkmate: White wins");
    EXPECT_EQ(app_.engine.analysis.best_move, "");
}

// Every way the game moves on hands the new position to the running engine
// once, after the sounds, whatever else the move sets off.
TEST_F(EngineEvents, EachNewPositionReachesTheEngineOnce) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const std::string after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    const std::string after_c5 = "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2";
    // Builds the single SendToEngine effect that each expected Task contains.
    const auto sends = [&](const std::string& fen) { return Task::of(effect::SendToEngine{queue_.sender, fen}); };
    // In these cases a take-back and a step forward also queue a deferred PgnReplyDue, while the
    // engine's own move does not.
    const auto replay_due = Task::deferred(msg::PgnReplyDue{});

    struct Case {
        const char* name;
        BoardMode mode;
        // "TAKE BACK" in this list stands for a take-back message rather than a move.
        std::vector<std::string> played;  // before the message
        std::uint8_t user_side;           // 2: both sides
        std::string reference_reply;
        Message message;
        Task expected;
    };
    const Case cases[] = {
        {"take-back", BoardMode::Analysis, {"e4"}, 2, "", msg::TakeBack{},
         Task::sound(SoundKind::OnePiece).then(sends(start)).then(replay_due)},
        {"step forward", BoardMode::Analysis, {"e4", "TAKE BACK"}, 2, "", msg::StepForward{},
         Task::sound(SoundKind::OnePiece).then(sends(after_e4)).then(replay_due)},
        {"the engine's move", BoardMode::VsEngine, {}, 1, "",
         msg::EngineOutput{EngineUpdate{EngineScore{false, 30}, "e2e4", {"0.30 | e2e4"}}},
         Task::sound(SoundKind::OnePiece).then(sends(after_e4))},
        {"the library's reply", BoardMode::VsPgn, {"e4"}, 0, "c5", msg::PgnReplyDue{},
         Task::print("CHECK_AND_MAKE_PGN_MOVE CALLED")
             .then(Task::sound(SoundKind::OnePiece))
             .then(sends(after_c5))
             .then(replay_due)},
    };
    for (const Case& c : cases) {
        // Each case restarts the game from the start position in Analysis before playing its
        // moves.
        start_game(app_, Position::start());
        app_.explorer.explorer_shown = false;
        app_.board_mode = BoardMode::Analysis;
        // The moves are played while still in Analysis, and only then is the case's mode and side
        // set.
        for (const std::string& move : c.played)
            (void)app_.update(move == "TAKE BACK" ? Message(msg::TakeBack{}) : Message(msg::PlayUciMove{move}));
        app_.board_mode = c.mode;
        (void)app_.update(msg::SetPlayerSide{c.user_side});
        app_.reference.reference_top_move = c.reference_reply;
        // Task equality checks the order too: the sound first, then one position send, then any
        // follow-up.
        EXPECT_EQ(app_.update(Message(c.message)), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace corvane
