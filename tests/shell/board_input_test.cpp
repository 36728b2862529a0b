/*
 * Tests how App::update handles board input: clicks, drops, arrows, typed moves, moving through
 * the history, new games and mode changes, plus the choice of move sound. The BoardInput fixture
 * boots the app on a shared fake environment in Analysis mode, and its update wrapper gathers the
 * sounds each returned Task asks for. sounds() hands those over and empties the list, so each
 * check sees only what happened since the previous call. Some tests build their own App per case
 * instead, to start each case from a clean state.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <utility>

#include <fstream>

#include "base/channel.h"
#include "board/move_sound.h"
#include "board/notation.h"
#include "chess/fen.h"
#include "core/app.h"
#include "core/task.h"
#include "views/board_geometry.h"

namespace corvane {
namespace {

// Square indices are file + 8 * rank from a1 = 0: e2 = 4 + 8 = 12, e4 = 4 + 24 = 28, e7 = 4 + 48 =
// 52, g1 = 6, f3 = 5 + 16 = 21.
constexpr Square e2 = 12, e4 = 28, e7 = 52, g1 = 6, f3 = 21;
// The position after 1.e4, with Black to move.
const char* const black_to_move = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

// Unwraps the parse result with value(); it is called only with FENs written in these tests.
Position fen(const char* text) { return chess::parse_fen(text).value(); }

template <typename T>
bool has_effect(const Task& task) {
    for (const auto& e : task.effects)
        if (std::holds_alternative<T>(e)) return true;
    return false;
}

class BoardInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The app gets the fixture's environment, so a test can change environment->files later
        // and the app sees the change.
        app = testing::boot_state_app(environment);
        app.board_mode = BoardMode::Analysis;
    }
    // Handles the message and keeps the sounds its task asks for.
    Task update(Message message) {
        Task task = app.update(std::move(message));
        for (SoundKind kind : testing::sounds_of(task)) played.push_back(kind);
        return task;
    }
    // Plays each move in turn through update, so the moves' sounds are still recorded although the
    // tasks are dropped.
    void play(std::initializer_list<const char*> moves) {
        for (const char* move : moves) (void)update(msg::PlayUciMove{move});
    }
    std::vector<SoundKind> sounds() { return std::exchange(played, {}); }

    testing::SourceTranslations translations;
    std::shared_ptr<testing::FakeEnvironment> environment = std::make_shared<testing::FakeEnvironment>();
    std::vector<SoundKind> played;
    App app;
};

// Each case decides whether a click on one square selects it, depending on mode, the user's side
// and colour, whose turn it is, and the puzzle state.
TEST_F(BoardInput, AClickSelectsOnlyAPieceTheUserMayMoveNow) {
    constexpr auto as_white = PlayerSide::White, as_black = PlayerSide::Black, both = PlayerSide::BothSides;
    constexpr auto white = chess::Color::White, black = chess::Color::Black;
    const struct {
        const char* rule;
        BoardMode mode;
        PlayerSide player_side;
        chess::Color user_colour;
        // nullptr keeps the booted start position, with White to move.
        const char* board;  // the game board, or the puzzle board in Puzzle mode
        PuzzleState puzzle;
        Square square;
        bool selected;
        chess::Color solver = chess::Color::White;  // the puzzle's solver colour
    } cases[] = {
        {"analysis: a piece of the side to move", BoardMode::Analysis, as_white, black, nullptr, {}, e2, true},
        {"analysis: a piece of the side not to move", BoardMode::Analysis, both, white, nullptr, {}, e7, false},
        {"analysis: an empty square", BoardMode::Analysis, both, white, nullptr, {}, e4, false},
        {"vs engine as White: Black to move", BoardMode::VsEngine, as_white, white, black_to_move, {}, e7, false},
        {"vs engine both sides: Black to move", BoardMode::VsEngine, both, white, black_to_move, {}, e7, true},
        {"vs engine as White: White to move", BoardMode::VsEngine, as_white, white, nullptr, {}, e2, true},
        {"vs pgn as Black: White to move", BoardMode::VsPgn, as_black, black, nullptr, {}, e2, false},
        {"trainer: any side to move", BoardMode::OpeningTrainer, as_black, black, nullptr, {}, e2, true},
        {"puzzle being solved", BoardMode::Puzzle, both, white, black_to_move, PuzzleState::Solving, e7, true, black},
        {"puzzle reads the puzzle board", BoardMode::Puzzle, both, white, black_to_move, PuzzleState::Solving, e2,
         false, black},
        {"puzzle solved", BoardMode::Puzzle, both, white, black_to_move, PuzzleState::Solved, e7, false, black},
        {"puzzle search found nothing", BoardMode::Puzzle, both, white, black_to_move, PuzzleState::Nothing, e7, false,
         black},
        {"puzzle for Black with the user set to White", BoardMode::Puzzle, as_white, white, black_to_move,
         PuzzleState::Solving, e7, true, black},
        {"puzzle: the side to move is not the solver", BoardMode::Puzzle, both, black, black_to_move,
         PuzzleState::Solving, e7, false, white},
    };
    // A fresh app per case keeps one case's selection or board from leaking into the next.
    for (const auto& c : cases) {
        App a = testing::boot_state_app();
        a.board_mode = c.mode;
        a.player_side = c.player_side;
        a.engine_game_color = c.user_colour;
        a.puzzle.puzzle_solver_color = c.solver;
        a.puzzle.puzzle_state = c.puzzle;
        // In Puzzle mode the given FEN goes to the puzzle board, so the e2 case shows that clicks
        // read that board rather than the game board.
        if (c.board) (c.mode == BoardMode::Puzzle ? a.puzzle.puzzle_board : a.game.board) = fen(c.board);
        // Arrows and a hint square are set first: every click clears the arrows, and the hint
        // square is cleared only when the click selects.
        a.marks.user_arrows = {{1, 2}};
        a.marks.hint_squares.square = Square{0};
        (void)a.update(msg::SquareClicked{c.square});
        EXPECT_EQ(a.marks.selection.has_value(), c.selected) << c.rule;
        if (c.selected) {
            EXPECT_EQ(a.marks.selection, c.square) << c.rule;
        }
        EXPECT_EQ(a.marks.hint_squares.square.has_value(), !c.selected) << c.rule;
        EXPECT_TRUE(a.marks.user_arrows.empty()) << c.rule;
    }
}

TEST_F(BoardInput, ASecondClickMovesOrKeepsTheSelection) {
    (void)update(msg::SquareClicked{e2});
    app.marks.user_arrows = {{1, 2}};
    // A hint move is set so the test can see that clicking the selected square again clears it.
    app.marks.hint_squares.move = MoveSquares{};
    (void)update(msg::SquareClicked{e2});  // same square: stays selected, drawings go
    EXPECT_TRUE(app.marks.selection.has_value());
    EXPECT_TRUE(app.marks.user_arrows.empty());
    EXPECT_FALSE(app.marks.hint_squares.move.has_value());
    (void)update(msg::SquareClicked{e4});  // another square: handed to the move judge
    EXPECT_FALSE(app.marks.selection.has_value());
    (void)update(msg::SquareClicked{200});  // not a square
    EXPECT_FALSE(app.marks.selection.has_value());
}

TEST_F(BoardInput, ADropMovesFromItsSquareToTheOtherAndClearsTheSelection) {
    app.marks.selection = g1;
    // 64 is off the board: the task is empty, and the selection and board stay as they were.
    EXPECT_TRUE(update(msg::BoardPieceDropped{e2, 64}).empty());
    EXPECT_TRUE(app.marks.selection.has_value());  // not a square: nothing changes
    EXPECT_TRUE(app.game.board.piece_at(e2).has_value());

    (void)update(msg::BoardPieceDropped{e2, e4});
    EXPECT_FALSE(app.marks.selection.has_value());
    EXPECT_FALSE(app.game.board.piece_at(e2).has_value());
    EXPECT_TRUE(app.game.board.piece_at(e4).has_value());

    app.board_mode = BoardMode::Puzzle;
    app.puzzle.puzzle_state = PuzzleState::Solved;
    const std::string before = chess::to_fen(app.puzzle.puzzle_board);
    // Once a puzzle is solved, drops on its board change nothing, checked by comparing FEN
    // strings.
    EXPECT_TRUE(update(msg::BoardPieceDropped{e2, e4}).empty());
    EXPECT_EQ(chess::to_fen(app.puzzle.puzzle_board), before);
}

TEST_F(BoardInput, ArrowsToggleAndASquareArrowIsKept) {
    (void)update(msg::ArrowEnd{e4});  // no drag running: nothing
    EXPECT_TRUE(app.marks.user_arrows.empty());
    (void)update(msg::ArrowStart{e2});
    (void)update(msg::ArrowMove{e4});
    EXPECT_EQ(app.marks.arrows_state.value().current, e4);
    (void)update(msg::ArrowEnd{e4});
    (void)update(msg::ArrowStart{e7});
    (void)update(msg::ArrowEnd{e7});  // a highlight of one square
    EXPECT_EQ(app.marks.user_arrows, (std::vector<std::pair<Square, Square>>{{e2, e4}, {e7, e7}}));
    EXPECT_FALSE(app.marks.arrows_state.has_value());
    (void)update(msg::ArrowStart{e2});
    (void)update(msg::ArrowEnd{e4});  // the same arrow again removes it
    EXPECT_EQ(app.marks.user_arrows, (std::vector<std::pair<Square, Square>>{{e7, e7}}));
    app.marks.hint_squares.move = MoveSquares{};
    (void)update(msg::ArrowStart{e2});
    (void)update(msg::ClearArrows{});
    EXPECT_TRUE(app.marks.user_arrows.empty());
    EXPECT_FALSE(app.marks.arrows_state.has_value());
    EXPECT_FALSE(app.marks.hint_squares.move.has_value());
}

TEST_F(BoardInput, PlayUciMoveReadsSanThenUciAndRecordsTheMove) {
    // SAN and UCI are both accepted, and the UCI "e7e5" is recorded in SAN as "e5".
    play({"e4", "e7e5", "Nf3"});
    EXPECT_EQ(app.game.san_moves, (std::vector<std::string>{"e4", "e5", "Nf3"}));
    EXPECT_EQ(app.game.display_moves, app.game.san_moves);
    // history holds the start position plus one per move, so 3 moves give 4 entries; eval_history
    // grows in step with it.
    EXPECT_EQ(app.game.history.size(), 4u);
    EXPECT_EQ(app.game.eval_history.size(), 4u);
    EXPECT_EQ(app.game.board, app.game.history.back());
    EXPECT_TRUE(app.marks.last_move.has_value());
    EXPECT_EQ(app.marks.last_move.value().from, g1);
    EXPECT_EQ(app.marks.last_move.value().to, f3);
    EXPECT_EQ(sounds(), (std::vector<SoundKind>(3, SoundKind::OnePiece)));

    // Each text is unreadable or illegal here: after Nf3 it is Black to move, so Ke2 is illegal,
    // e9 is off the board, and e2e5 is no legal move. Each must give an empty task and add no
    // position.
    for (const char* unreadable : {"Ke2", "e9", "", "e2e5"}) {
        EXPECT_TRUE(update(msg::PlayUciMove{unreadable}).empty()) << unreadable;
        EXPECT_EQ(app.game.history.size(), 4u) << unreadable;
    }
    app.board_mode = BoardMode::Puzzle;
    (void)update(msg::PlayUciMove{"Nc6"});
    EXPECT_EQ(app.game.history.size(), 4u);
}

TEST_F(BoardInput, PlayUciMoveInsideALineStepsForwardOrKeepsTheOldContinuation) {
    // After two take-backs the board is after 1.e4, with e5 and Nf3 waiting to be replayed.
    play({"e4", "e5", "Nf3"});
    (void)update(msg::TakeBack{});
    (void)update(msg::TakeBack{});

    // Playing the next replay move returns a deferred StepForward instead of moving now.
    EXPECT_EQ(update(msg::PlayUciMove{"e5"}), Task::deferred(msg::StepForward{}));
    EXPECT_EQ(app.game.history.size(), 2u);  // nothing moves until the step arrives

    (void)update(msg::PlayUciMove{"c5"});
    EXPECT_EQ(app.game.saved_lines, (std::map<std::size_t, std::string>{{1, "1...e5 2. Nf3"}}));
    ASSERT_TRUE(app.game.saved_main_game);
    EXPECT_EQ(app.game.saved_main_game->san_moves, (std::vector<std::string>{"e4", "e5", "Nf3"}));
    EXPECT_EQ(app.game.saved_main_game->positions.size(), 4u);
    EXPECT_EQ(app.game.san_moves, (std::vector<std::string>{"e4", "c5"}));
    EXPECT_TRUE(app.game.redo_history.empty());
    EXPECT_TRUE(app.game.san_moves_redo.empty());

    // A second side line keeps the first saved main line.
    (void)update(msg::TakeBack{});
    (void)update(msg::PlayUciMove{"e6"});
    EXPECT_EQ(app.game.saved_main_game->san_moves.size(), 3u);
    EXPECT_EQ(app.game.saved_lines.at(1), "1...c5");
}

TEST_F(BoardInput, TakeBackMovesOnePositionAndTellsARunningEngine) {
    play({"e4", "e5", "Nf3"});
    // A running engine is simulated with engine_stopped false and a sender into a channel of
    // capacity 4.
    auto queue = make_channel<EngineCommand>(4);
    app.engine.engine_stopped = false;
    app.engine.engine_sender = queue.sender;
    app.engine.analysis.engine_arrows[0] = MoveSquares{1, 2};
    app.engine.analysis.eval_text = "0.3";
    app.engine.analysis.pv_lines = {"line"};
    app.marks.user_arrows = {{1, 2}};
    (void)sounds();

    const Task task = update(msg::TakeBack{});
    EXPECT_EQ(app.game.history.size(), 3u);
    EXPECT_EQ(app.game.redo_history.size(), 1u);
    EXPECT_EQ(app.game.san_moves_redo, (std::vector<std::string>{"Nf3"}));
    EXPECT_EQ(app.game.board, app.game.history.back());
    const auto commands = testing::engine_commands_of(task);
    ASSERT_FALSE(commands.empty());
    // The engine's first command is the normalized FEN of the position after the take-back.
    EXPECT_EQ(commands.front(), normalize_fen(chess::to_fen(app.game.board)));
    // Engine arrows, evaluation text, PV lines and user arrows from the old position are all
    // cleared.
    EXPECT_FALSE(app.engine.analysis.engine_arrows[0].has_value());
    EXPECT_TRUE(app.engine.analysis.eval_text.empty() && app.engine.analysis.pv_lines.empty() &&
                app.marks.user_arrows.empty());
    EXPECT_EQ(sounds(), std::vector<SoundKind>{SoundKind::OnePiece});

    (void)update(msg::TakeBack{});
    EXPECT_EQ(app.game.history.size(), 2u);

    (void)update(msg::TakeBack{});
    const Position start = app.game.board;
    (void)update(msg::TakeBack{});  // only the start is left
    EXPECT_EQ(app.game.history.size(), 1u);
    EXPECT_EQ(app.game.board, start);
    EXPECT_EQ(app.game.redo_history.size(), 3u);
    EXPECT_EQ(sounds().size(), 3u);  // the sound plays every time
}

TEST_F(BoardInput, GoToMoveJumpsBothWaysAndPlaysTheSoundOfThePositionReached) {
    play({"e4", "d5", "exd5"});
    (void)sounds();
    (void)update(msg::GoToMove{1});
    EXPECT_EQ(app.game.history.size(), 2u);
    EXPECT_EQ(app.game.san_moves, std::vector<std::string>{"e4"});
    // Going from 3 moves back to 1 plays one sound per position reached: after d5 and after e4,
    // both quiet.
    EXPECT_EQ(sounds(), (std::vector<SoundKind>{SoundKind::OnePiece, SoundKind::OnePiece}));

    (void)update(msg::GoToMove{10});  // forward stops at the end of the line
    EXPECT_EQ(app.game.history.size(), 4u);
    EXPECT_EQ(app.game.board, app.game.history.back());
    EXPECT_EQ(sounds(), (std::vector<SoundKind>{SoundKind::OnePiece, SoundKind::Capture}));

    (void)update(msg::GoToMove{3});  // already there: only the position's sound
    EXPECT_EQ(sounds(), std::vector<SoundKind>{SoundKind::Capture});

    (void)update(msg::GoToMove{0});
    EXPECT_EQ(app.game.history.size(), 1u);
    EXPECT_EQ(app.game.redo_history.size(), 3u);
    // Three steps back to the start give only two sounds, one for each position reached after d5
    // and e4; reaching the start adds none.
    EXPECT_EQ(sounds(), (std::vector<SoundKind>{SoundKind::OnePiece, SoundKind::OnePiece}));

    app.settings_tab.applied.play_sound = false;
    (void)update(msg::GoToMove{2});
    EXPECT_TRUE(sounds().empty());
}

TEST_F(BoardInput, NewGameDropsEverythingOfTheOldGame) {
    play({"e4", "e5"});
    (void)update(msg::TakeBack{});
    app.game.saved_lines = {{1, "1...c5"}};
    app.game.saved_main_game = SavedGame{};
    app.game.move_labels = {{0, "📖 Book"}};
    app.marks.selection = e2;
    app.marks.user_arrows = {{1, 2}};
    // The puzzle board is changed first so the test can see that NewGame leaves it alone.
    app.puzzle.puzzle_board = fen(black_to_move);

    (void)update(msg::NewGame{});
    EXPECT_EQ(app.game.history, std::vector<Position>{Position::start()});
    EXPECT_EQ(app.game.board, Position::start());
    EXPECT_EQ(app.puzzle.puzzle_board, fen(black_to_move)) << "the puzzle keeps its board";
    // Evaluation history restarts with one 0.0 entry for the start position.
    EXPECT_EQ(app.game.eval_history, std::vector<float>{0.0f});
    EXPECT_TRUE(app.game.display_moves.empty() && app.game.san_moves.empty() && app.game.redo_history.empty() &&
                app.game.display_moves_redo.empty() && app.game.san_moves_redo.empty() &&
                app.game.eval_history_redo.empty());
    EXPECT_TRUE(app.game.saved_lines.empty() && app.game.move_labels.empty() && app.marks.user_arrows.empty());
    EXPECT_FALSE(app.game.saved_main_game);
    EXPECT_FALSE(app.marks.selection.has_value() || app.marks.last_move.has_value());

    (void)update(msg::StepForward{});  // nothing left to replay
    EXPECT_EQ(app.game.history.size(), 1u);
}

TEST_F(BoardInput, NewGameWithTheUserAsBlackOpensWithABookMove) {
    app.board_mode = BoardMode::VsEngine;
    app.engine_game_color = chess::Color::Black;
    // With the user as Black against the engine, NewGame plays the book candidate as White's first
    // move and records the current evaluation (0.25) after the 0.0 of the start.
    app.books.book_candidates = {{"e2e4", 1}};
    app.engine.analysis.evaluation = 0.25f;
    (void)update(msg::NewGame{});
    EXPECT_EQ(app.game.san_moves, std::vector<std::string>{"e4"});
    EXPECT_EQ(app.game.history.size(), 2u);
    EXPECT_EQ(app.game.eval_history, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_TRUE(app.marks.last_move.has_value());
    EXPECT_EQ(app.marks.last_move.value().from, e2);
    EXPECT_EQ(app.marks.last_move.value().to, e4);

    // An illegal book candidate gives no opening move, so only the start remains.
    app.books.book_candidates = {{"e2e5", 1}};  // not a legal move: no opening move
    (void)update(msg::NewGame{});
    EXPECT_EQ(app.game.history.size(), 1u);
}

TEST_F(BoardInput, SetBoardModeChoosesThePanelAndClearsTheDrawings) {
    const struct {
        BoardMode mode;
        PanelTab tab;
    } cases[] = {
        {BoardMode::VsPgn, PanelTab::ReferenceDb},    {BoardMode::Analysis, PanelTab::Notation},
        {BoardMode::VsEngine, PanelTab::Notation},    {BoardMode::OpeningTrainer, PanelTab::Notation},
        {BoardMode::Puzzle, PanelTab::SearchPuzzles},
    };
    // Each mode opens its own panel tab, and every switch clears arrows, the half-drawn arrow,
    // engine arrows, the best move and the last move.
    for (const auto& c : cases) {
        App a = testing::boot_state_app();
        a.board_mode = BoardMode::Analysis;
        a.marks.user_arrows = {{1, 2}};
        a.marks.arrows_state = ArrowDraft{};
        a.engine.analysis.best_move = "e2e4";
        a.engine.analysis.engine_arrows[0] = MoveSquares{};
        a.marks.last_move = MoveSquares{1, 2};
        (void)a.update(msg::SetBoardMode{c.mode});
        EXPECT_EQ(a.board_mode, c.mode);
        EXPECT_EQ(a.view.panel_tab, c.tab);
        EXPECT_TRUE(a.marks.user_arrows.empty() && a.engine.analysis.best_move.empty());
        EXPECT_FALSE(a.marks.arrows_state.has_value() || a.engine.analysis.engine_arrows[0].has_value() ||
                     a.marks.last_move.has_value());
    }
}

TEST_F(BoardInput, LeavingPuzzleModeRestartsFromThePuzzleAndStopsTheEngine) {
    app.board_mode = BoardMode::Puzzle;
    app.game.history = {Position::start(), Position::start()};
    app.game.display_moves = app.game.san_moves = {"..."};
    app.puzzle.puzzle_board = fen(black_to_move);
    app.game.saved_lines = {{0, "1. e4"}};
    app.game.move_labels = {{0, "x"}};
    app.engine.analysis.eval_text = "1.0";
    app.engine.analysis.evaluation = 1.0f;
    app.status.status_text = "correct_move";
    auto queue = make_channel<EngineCommand>(4);
    app.engine.engine_stopped = false;
    app.engine.engine_sender = queue.sender;

    // Leaving Puzzle mode restarts the game from the puzzle board with empty moves, labels, lines,
    // evaluation and status, and sends exactly one stop command to the running engine.
    const Task task = update(msg::SetBoardMode{BoardMode::Analysis});
    EXPECT_EQ(app.game.board, fen(black_to_move));
    EXPECT_EQ(app.game.history, std::vector<Position>{fen(black_to_move)});
    EXPECT_TRUE(app.game.display_moves.empty() && app.game.san_moves.empty());
    EXPECT_EQ(app.game.eval_history, std::vector<float>{0.0f});
    EXPECT_TRUE(app.game.saved_lines.empty() && app.game.move_labels.empty());
    EXPECT_TRUE(app.engine.analysis.eval_text.empty() && app.status.status_text.empty());
    EXPECT_EQ(app.engine.analysis.evaluation, 0.0f);
    EXPECT_TRUE(app.engine.engine_stopped);
    EXPECT_EQ(testing::engine_commands_of(task), std::vector<EngineCommand>{engine_stop_command});

    // Back to Puzzle mode the engine is left alone, and the game played
    // meanwhile gives way to the puzzle's board.
    play({"Nc6"});
    app.engine.engine_stopped = false;
    (void)update(msg::SetBoardMode{BoardMode::Puzzle});
    EXPECT_EQ(app.game.history, std::vector<Position>{fen(black_to_move)});
    EXPECT_FALSE(app.engine.engine_stopped);
}

// Before a puzzle loads, Puzzle mode shows the start position and nothing of
// the game played before: neither its moves nor its opening.
TEST_F(BoardInput, EnteringPuzzleModeShowsNothingOfTheLastGame) {
    app.board_mode = BoardMode::VsEngine;
    app.player_side = PlayerSide::BothSides;
    // These four moves give the game an opening name, which entering Puzzle mode must clear.
    play({"f3", "e5", "g4", "Qh4"});
    ASSERT_EQ(app.game.san_moves, (std::vector<std::string>{"f3", "e5", "g4", "Qh4"}));
    ASSERT_FALSE(app.openings.opening_name_text.empty());

    (void)update(msg::SetBoardMode{BoardMode::Puzzle});
    EXPECT_EQ(shown_position(app), Position::start());
    EXPECT_EQ(app.game.history, std::vector<Position>{Position::start()});
    EXPECT_TRUE(app.game.display_moves.empty() && app.game.display_moves_redo.empty());
    EXPECT_TRUE(app.game.san_moves.empty() && app.game.san_moves_redo.empty());
    // Either no name or the start position's name is acceptable.
    EXPECT_TRUE(app.openings.opening_name_text.empty() || app.openings.opening_name_text == "Starting Position")
        << app.openings.opening_name_text;
}

TEST_F(BoardInput, ResetElsewhereLeavesThePuzzleItsBoardAndNoForeignStatus) {
    app.board_mode = BoardMode::Puzzle;
    app.puzzle.puzzle_board = fen(black_to_move);
    (void)update(msg::SetBoardMode{BoardMode::Analysis});
    play({"Nc6"});
    (void)update(msg::NewGame{});
    // A status text from another mode is set just before entering Puzzle mode, and must be
    // cleared.
    app.status.status_text = "Review Complete! White: 75.0% | Black: 60.0%";

    (void)update(msg::SetBoardMode{BoardMode::Puzzle});
    EXPECT_EQ(app.puzzle.puzzle_board, fen(black_to_move));
    EXPECT_EQ(shown_position(app), fen(black_to_move));
    EXPECT_EQ(app.status.status_text, "");
}

TEST_F(BoardInput, VsEngineStartsTheEngineOnTheBoardPositionWhenItsFileExists) {
    play({"e4"});
    const auto counter = app.engine.engine_launch.launch_counter;
    app.engine.engine_launch.engine_path = "/opt/engine";
    (void)update(msg::SetBoardMode{BoardMode::VsEngine});
    EXPECT_TRUE(app.engine.engine_stopped);

    // Once the fake environment lists the path, switching starts the engine on the normalized FEN
    // of the current board and bumps the launch counter by one.
    environment->files = {"/opt/engine"};
    (void)update(msg::SetBoardMode{BoardMode::VsEngine});
    EXPECT_FALSE(app.engine.engine_stopped);
    EXPECT_EQ(app.engine.engine_launch.fen, normalize_fen(chess::to_fen(app.game.board)));
    EXPECT_EQ(app.engine.engine_launch.launch_counter, counter + 1);
}

TEST_F(BoardInput, BoardTogglesStoreTheirValue) {
    (void)update(msg::SetShowEvalBar{false});
    (void)update(msg::SetShowHints{false});
    (void)update(msg::SetTrainingArrows{false});
    (void)update(msg::SetCourseMode{false});
    (void)update(msg::TogglePanel{});
    EXPECT_FALSE(app.view.eval_bar_shown || app.view.hints_shown || app.view.training_shown || app.view.course_shown ||
                 app.view.panel_shown);
    (void)update(msg::TogglePanel{});
    EXPECT_TRUE(app.view.panel_shown);
}

// The FEN is the position after the move, so check or mate can come from the board even when the
// SAN lacks + or #; the strongest sign wins, so mate outranks the capture x.
TEST(MoveSound, TheStrongestSignOfThePositionOrTheTextWins) {
    const struct {
        const char* rule;
        const char* fen;
        const char* san;
        SoundKind kind;
    } cases[] = {
        {"a quiet move", chess::kStartFen.data(), "e4", SoundKind::OnePiece},
        {"a capture by its x", chess::kStartFen.data(), "exd5", SoundKind::Capture},
        {"check by the text", chess::kStartFen.data(), "Bb5+", SoundKind::Check},
        {"mate by the text", chess::kStartFen.data(), "Qxf7#", SoundKind::Checkmate},
        {"check on the board", "rnbqkbnr/ppp2ppp/8/1B1pp3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 3", "Bb5",
         SoundKind::Check},
        {"mate on the board beats a capture", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", "Qxh4",
         SoundKind::Checkmate},
    };
    for (const auto& c : cases) EXPECT_EQ(move_sound_kind(fen(c.fen), c.san), c.kind) << c.rule;
}

TEST_F(BoardInput, NoSoundWhenItIsOff) {
    // The sound setting is read at each move: off, no sound; on again, the next move sounds.
    app.settings_tab.applied.play_sound = false;
    play({"e4"});
    EXPECT_TRUE(sounds().empty());
    app.settings_tab.applied.play_sound = true;
    play({"e5"});
    EXPECT_EQ(sounds(), std::vector<SoundKind>{SoundKind::OnePiece});
}

}  // namespace
}  // namespace corvane
