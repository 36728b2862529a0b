// Loading puzzles, judging the solver's moves in Puzzle mode, the hint and
// moving between puzzles.

#include <gtest/gtest.h>

#include "base/channel.h"
#include "chess/fen.h"
#include "puzzles/puzzle_line.h"
#include "puzzles/solving_fixture.h"
#include "update/board/move_check.h"
#include "update/board/puzzle_loader.h"
#include "update/puzzles/puzzle_update.h"
#include "views/board_overlay.h"
#include "views/side_panel_texts.h"
#include "views/toolbar_state.h"

namespace corvane {
namespace {

using testing::make_puzzle;
using testing::row_0009B;
using testing::sq;

// Black promotes on a1 against a boxed-in king: a queen (stored) or a rook mates.
Puzzle promotion_puzzle() { return make_puzzle("promo", "7k/8/8/8/4B3/8/p4PPP/6K1 w - - 0 1", "e4d5 a2a1q"); }
// The same mate is on at once, but the stored line takes two more moves.
Puzzle early_mate_puzzle() {
    // Solver's moves are h8h7 and a2a1q. The test case "a mate before the line ends solves" plays
    // a2a1 at the first solver turn and expects Solved.
    return make_puzzle("early", "7k/8/8/8/4B3/8/p4PPP/6K1 w - - 0 1", "e4d5 h8h7 d5b7 a2a1q");
}
// Black's solving move is castling short, stored as the king's two-square step.
Puzzle castling_puzzle() {
    // The first move a2a3 is the opponent's, so Black solves with e8g8. The case with the king
    // dropped on h8 shows that this form is not taken as castling.
    return make_puzzle("castle", "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1", "a2a3 e8g8");
}
// White opens with O-O-O; Black solves d5, then takes back on c6.
Puzzle white_first_puzzle() {
    return make_puzzle("white", "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9",
                       "e1c1 d6d5 d4c6 b7c6");
}
// Black to move: shared by the puzzles that are built to be unplayable in
// UnplayablePuzzlesAreSkippedNeverPlayedHalf.
constexpr const char* kBlackFirstFen = "r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8";

// load goes through load_puzzle_list and returns its Task. placement gives the puzzle board as FEN
// so a test can tell whether a move was placed.
class PuzzleSolving : public testing::SolvingTest {
protected:
    Task load(std::vector<Puzzle> puzzles) { return load_puzzle_list(app(), std::move(puzzles)); }
    std::string placement() { return chess::to_fen(app().puzzle.puzzle_board); }
};

TEST_F(PuzzleSolving, LoadingPlaysTheOpponentsFirstMoveAndLinesUpBlackToMove) {
    // Seeds leftovers from an analysis session, with saved lines and a five-entry eval history, so
    // the asserts below show that loading clears or trims them.
    app().board_mode = BoardMode::Analysis;
    app().puzzle.best_move_hidden = true;
    app().game.saved_lines[3] = "2. d4";
    app().game.eval_history = {0.0f, 0.5f, 0.75f, 1.0f, 1.5f};  // an old game's
    app().game.eval_history_redo = {2.0f};
    (void)load({row_0009B()});

    EXPECT_EQ(app().board_mode, BoardMode::Puzzle);
    // The first stored move is Black's, so a "..." placeholder fills White's slot before the
    // opponent's bxc5.
    EXPECT_EQ(app().game.display_moves, (std::vector<std::string>{"...", "bxc5"}));
    EXPECT_EQ(app().game.san_moves, (std::vector<std::string>{"...", "bxc5"}));
    ASSERT_EQ(app().game.history.size(), 3u);
    // The placeholder repeats the start position, giving three history entries for one real move;
    // the last one is the board the solver faces.
    EXPECT_EQ(app().game.history[0], app().game.history[1]);
    EXPECT_EQ(app().game.history[2], app().puzzle.puzzle_board);
    // The old five evaluations are cut to three, one per history entry.
    EXPECT_EQ(app().game.eval_history.size(), 3u) << "in step with the positions";
    EXPECT_TRUE(app().game.eval_history_redo.empty());
    EXPECT_EQ(app().puzzle.puzzle_solver_color, chess::Color::White);
    EXPECT_EQ(app().status.status_text, text("white_to_move"));
    // puzzle_fen is the position after the opponent's move, with the solver (White) to move.
    EXPECT_EQ(app().puzzle.puzzle_fen, "r2qr1k1/b1p2ppp/p5n1/P1p1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 w - - 0 17");
    EXPECT_TRUE(app().marks.last_move.has_value());
    EXPECT_EQ(app().marks.last_move.value().from, sq("b6"));
    EXPECT_EQ(app().marks.last_move.value().to, sq("c5"));
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solving);
    // Step 1 means the opponent's first move, index 0 in the line, has been played.
    EXPECT_EQ(app().puzzle.puzzle_step, 1u);
    EXPECT_FALSE(app().puzzle.best_move_hidden);
    EXPECT_TRUE(app().game.saved_lines.empty());

    (void)load({white_first_puzzle()});
    // White moves first in this puzzle, so there is no placeholder: one move and two positions.
    EXPECT_EQ(app().game.display_moves.size(), 1u);
    EXPECT_EQ(app().game.history.size(), 2u);
    EXPECT_EQ(app().puzzle.puzzle_solver_color, chess::Color::Black);
    EXPECT_EQ(app().status.status_text, text("black_to_move"));
}

TEST_F(PuzzleSolving, SearchResultStopsTheEngineAndLoadsItsFirstPuzzle) {
    // Capacity 10 leaves room for both commands. engine_stopped false marks the engine as running,
    // and current_puzzle 4 shows the index is reset.
    auto channel = make_channel<EngineCommand>(10);
    app().engine.engine_sender = channel.sender;
    app().engine.engine_stopped = false;
    app().board_mode = BoardMode::Analysis;
    app().search_tab.searching = true;
    app().puzzle.current_puzzle = 4;

    // The result is paired with the value from searches.issue(). The task must first stop the
    // engine and then send the first puzzle's position.
    const Task task = update(
        msg::SearchFinished{std::vector<Puzzle>{row_0009B(), white_first_puzzle()}, app().search_tab.searches.issue()});
    EXPECT_FALSE(app().search_tab.searching);
    EXPECT_EQ(app().board_mode, BoardMode::Puzzle);
    EXPECT_EQ(app().puzzle.current_puzzle, 0u);
    EXPECT_EQ(app().puzzle.puzzle_index_text, "1");
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solving);
    EXPECT_EQ(app().status.status_text, text("white_to_move"));
    EXPECT_EQ(app().game.san_moves, (std::vector<std::string>{"...", "bxc5"}));
    EXPECT_EQ(testing::engine_commands_of(task),
              (std::vector<EngineCommand>{engine_stop_command, app().puzzle.puzzle_fen}));

    // A result holding nothing playable says so and takes no moves.
    (void)update(
        msg::SearchFinished{std::vector<Puzzle>{make_puzzle("broken", "8/8/8/8/8/8/8/8 w - - 0 1", "e2e4 e7e5")},
                            app().search_tab.searches.issue()});
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Nothing);
    EXPECT_EQ(app().status.status_text.rfind("Puzzle broken cannot be played: unreadable FEN", 0), 0u)
        << app().status.status_text;
}

TEST_F(PuzzleSolving, LoadingHandsThePositionToARunningEngine) {
    auto channel = make_channel<EngineCommand>(2);
    // With no engine sender set, loading produces no effect at all.
    EXPECT_TRUE(load({row_0009B()}).empty());  // no engine running: nothing to send

    app().engine.engine_sender = channel.sender;
    app().engine.engine_stopped = false;
    // Once a sender exists and the engine is not stopped, loading sends exactly the new
    // puzzle_fen.
    EXPECT_EQ(load({row_0009B()}), Task::of(effect::SendToEngine{channel.sender, app().puzzle.puzzle_fen}));
}

// One judged move. Per the cases, promotion_piece 4 is a queen, 3 a rook and 1 a knight, and
// non-promotion cases pass 4, which has no effect there. status_key names the expected status
// text.
struct SolverMove {
    const char* rule;
    Puzzle puzzle;
    std::uint8_t promotion_piece;
    Square from, to;
    bool played;
    PuzzleState state;
    const char* status_key;
};

TEST_F(PuzzleSolving, JudgesTheSolversMove) {
    const SolverMove cases[] = {
        {"the stored queen promotion solves", promotion_puzzle(), 4, sq("a2"), sq("a1"), true, PuzzleState::Solved,
         "correct_puzzle"},
        {"a rook promotion mates too, so it solves", promotion_puzzle(), 3, sq("a2"), sq("a1"), true,
         PuzzleState::Solved, "correct_puzzle"},
        {"a knight promotion neither matches nor mates", promotion_puzzle(), 1, sq("a2"), sq("a1"), false,
         PuzzleState::Solving, "wrong_move_black_play"},
        {"castling as the king's two-square step", castling_puzzle(), 4, sq("e8"), sq("g8"), true, PuzzleState::Solved,
         "correct_puzzle"},
        {"the king dropped on its rook is no castling here", castling_puzzle(), 4, sq("e8"), sq("h8"), false,
         PuzzleState::Solving, "wrong_move_black_play"},
        {"a mate before the line ends solves", early_mate_puzzle(), 4, sq("a2"), sq("a1"), true, PuzzleState::Solved,
         "correct_puzzle"},
        {"the stored move goes on with the reply", row_0009B(), 4, sq("e2"), sq("g4"), true, PuzzleState::Solving,
         "correct_move"},
        {"another legal move is wrong", row_0009B(), 4, sq("d1"), sq("c2"), false, PuzzleState::Solving,
         "wrong_move_white_play"},
        {"an illegal move is wrong", row_0009B(), 4, sq("e1"), sq("e8"), false, PuzzleState::Solving,
         "wrong_move_white_play"},
        {"a move from an empty square is wrong", row_0009B(), 4, sq("c1"), sq("c2"), false, PuzzleState::Solving,
         "wrong_move_white_play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        (void)load({c.puzzle, white_first_puzzle()});
        app().search_tab.promotion_piece = c.promotion_piece;
        const std::string before = placement();
        const std::size_t moves_before = app().game.display_moves.size();
        (void)check(c.from, c.to);
        EXPECT_EQ(app().puzzle.puzzle_state, c.state);
        EXPECT_EQ(app().status.status_text, text(c.status_key));
        EXPECT_EQ(placement() != before, c.played);
        EXPECT_EQ(app().puzzle.best_move_hidden, !c.played);
        // A correct mid-line move adds the solver's move and the opponent's reply (2), a final
        // solving move adds 1, and a rejected move adds nothing. For example, e2g4 on row 0009B
        // adds "Bxg4" twice.
        EXPECT_EQ(app().game.display_moves.size(),
                  moves_before + (c.played ? (c.state == PuzzleState::Solving ? 2 : 1) : 0));
    }
}

TEST_F(PuzzleSolving, PromotionPieceReachesTheBoard) {
    (void)load({promotion_puzzle(), white_first_puzzle()});
    // Code 3 must put a black rook on a1, and the SAN shows both the promotion and the mate.
    app().search_tab.promotion_piece = 3;
    (void)check(sq("a2"), sq("a1"));
    EXPECT_EQ(app().puzzle.puzzle_board.piece_at(sq("a1")),
              (chess::Piece{chess::Color::Black, chess::PieceKind::Rook}));
    EXPECT_EQ(app().game.san_moves.back(), "a1=R#");
}

TEST_F(PuzzleSolving, SolvingTheRealRowWithTheReplyAndItsDelayedSound) {
    (void)load({row_0009B(), white_first_puzzle()});
    // An evaluation and an engine arrow are set beforehand so the test can show that a played move
    // clears the arrow.
    app().engine.analysis.eval_text = "+1.2";
    app().engine.analysis.engine_arrows[0] = MoveSquares{1, 2};

    Task task = check(sq("e2"), sq("g4"));
    EXPECT_EQ(app().game.san_moves, (std::vector<std::string>{"...", "bxc5", "Bxg4", "Bxg4"}));
    // Step 3 counts the opponent's opening move, the solver's e2g4 and the reply h3g4. History
    // grows from 3 to 5, and eval_history stays the same length.
    EXPECT_EQ(app().puzzle.puzzle_step, 3u);
    EXPECT_EQ(app().marks.last_move.value().from, sq("h3"));
    EXPECT_EQ(app().marks.last_move.value().to, sq("g4"));
    EXPECT_EQ(app().game.history.size(), 5u);
    EXPECT_EQ(app().game.eval_history.size(), 5u);
    EXPECT_FALSE(app().engine.analysis.engine_arrows[0].has_value());
    // The user's capture sounds now; the reply's capture after a pause.
    EXPECT_EQ(task.effects, (std::vector<Effect>{effect::PlaySound{SoundKind::Capture, 0},
                                                 effect::PlaySound{SoundKind::Capture, 250}}));

    // A wrong try in between changes nothing but the status and hides the best move.
    (void)check(sq("d1"), sq("d2"));
    EXPECT_TRUE(app().puzzle.best_move_hidden);
    EXPECT_EQ(sounds().back(), SoundKind::Illegal);

    task = check(sq("d1"), sq("g4"));
    // d1g4 is the last stored move, so there is no reply and only one undelayed sound.
    EXPECT_EQ(task, Task::sound(SoundKind::Capture));  // the last move: no reply
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solved);
    EXPECT_EQ(app().status.status_text, text("correct_puzzle"));
    EXPECT_FALSE(app().puzzle.best_move_hidden);
    // Automatic next is off in this fixture, so the solved puzzle stays current.
    EXPECT_EQ(app().puzzle.current_puzzle, 0u);

    // Solved: further moves are not taken.
    const auto board = app().puzzle.puzzle_board;
    (void)check(sq("g4"), sq("g5"));
    EXPECT_EQ(app().puzzle.puzzle_board, board);
}

TEST_F(PuzzleSolving, WithSoundOffTheReplyIsOnTheBoardWithoutATimer) {
    // With sound off, the reply is placed within the same check call, and no delayed sound effect
    // is returned.
    app().settings_tab.applied.play_sound = false;
    (void)load({row_0009B()});
    const Task task = check(sq("e2"), sq("g4"));
    EXPECT_TRUE(task.empty());
    EXPECT_EQ(app().puzzle.puzzle_board.piece_at(sq("g4")),
              (chess::Piece{chess::Color::Black, chess::PieceKind::Bishop}));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(PuzzleSolving, EndOfAPuzzleWithAndWithoutAutomaticNext) {
    app().settings_tab.applied.auto_load_next = true;
    (void)load({promotion_puzzle(), row_0009B()});
    (void)check(sq("a2"), sq("a1"));
    EXPECT_EQ(app().puzzle.current_puzzle, 1u);
    EXPECT_EQ(app().puzzle.puzzle_index_text, "2");
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solving);
    EXPECT_EQ(app().status.status_text, text("white_to_move"));
    EXPECT_EQ(sounds(), (std::vector<SoundKind>{SoundKind::Checkmate}));

    // The last puzzle with automatic next: nothing left to solve.
    (void)check(sq("e2"), sq("g4"));
    (void)check(sq("d1"), sq("g4"));
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Nothing);
    EXPECT_EQ(app().status.status_text, text("all_puzzles_done"));
    // After the last puzzle, the history collapses to one position and the step and last-move mark
    // reset, because nothing is loaded.
    EXPECT_EQ(app().game.history.size(), 1u);
    EXPECT_EQ(app().puzzle.puzzle_step, 1u);
    EXPECT_FALSE(app().marks.last_move.has_value());

    // Without it the last puzzle waits as solved.
    app().settings_tab.applied.auto_load_next = false;
    (void)load({promotion_puzzle()});
    (void)check(sq("a2"), sq("a1"));
    // Without automatic next, the state stays Solved rather than Nothing, though the status text
    // is the same.
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solved);
    EXPECT_EQ(app().status.status_text, text("all_puzzles_done"));
}

TEST_F(PuzzleSolving, HintShowsTheNextSolverMove) {
    (void)load({row_0009B()});
    (void)update(msg::ShowHint{});
    // The hint marks the solver's next stored move, e2g4: first its start square, then the whole
    // move.
    EXPECT_EQ(app().marks.hint_squares.square, sq("e2"));
    EXPECT_EQ(app().marks.hint_squares.move, (MoveSquares{sq("e2"), sq("g4")}));

    // A move clears the hint arrow; after the last move there is no hint.
    (void)check(sq("e2"), sq("g4"));
    EXPECT_FALSE(app().marks.hint_squares.move.has_value());
    (void)check(sq("d1"), sq("g4"));
    (void)update(msg::ShowHint{});
    // After the final move there is no next solver move, so the hint sets neither mark.
    EXPECT_FALSE(app().marks.hint_squares.square.has_value() || app().marks.hint_squares.move.has_value());
}

TEST_F(PuzzleSolving, PuzzleCommandsOnAnEmptyListChangeNothing) {
    app().status.status_text = "kept";
    app().board_mode = BoardMode::Analysis;
    // With no puzzles loaded, each of these messages returns an empty task and leaves status,
    // mode, index and state as they were.
    const Message messages[] = {msg::ShowHint{}, msg::NextPuzzle{}, msg::PreviousPuzzle{}, msg::RedoPuzzle{},
                                msg::GoToPuzzle{}};
    for (const Message& message : messages) {
        EXPECT_TRUE(update(message).empty());
        EXPECT_EQ(app().status.status_text, "kept");
        EXPECT_EQ(app().board_mode, BoardMode::Analysis);
        EXPECT_EQ(app().puzzle.current_puzzle, 0u);
        EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Nothing);
    }
    app().board_mode = BoardMode::Puzzle;
    // In Puzzle mode with nothing loaded, a move is refused and the board stays at the start
    // position.
    EXPECT_TRUE(check(sq("e2"), sq("e4")).empty());
    EXPECT_EQ(app().puzzle.puzzle_board, chess::Position::start());
}

TEST_F(PuzzleSolving, NextPreviousAndRedoStayInsideTheList) {
    (void)load({row_0009B(), white_first_puzzle()});
    (void)update(msg::PreviousPuzzle{});
    EXPECT_EQ(app().puzzle.current_puzzle, 0u);

    (void)update(msg::NextPuzzle{});
    EXPECT_EQ(app().puzzle.current_puzzle, 1u);
    EXPECT_EQ(app().puzzle.puzzle_index_text, "2");
    EXPECT_EQ(app().status.status_text, text("black_to_move"));

    // Next on the last puzzle keeps it, mid-solution.
    (void)check(sq("d6"), sq("d5"));
    EXPECT_EQ(app().puzzle.puzzle_step, 3u);
    // Next on the last puzzle keeps the board mid-solution instead of reloading it.
    const auto board = app().puzzle.puzzle_board;
    (void)update(msg::NextPuzzle{});
    EXPECT_EQ(app().puzzle.current_puzzle, 1u);
    EXPECT_EQ(app().puzzle.puzzle_board, board);

    // Redo restarts it; Previous works only in Puzzle mode.
    (void)update(msg::RedoPuzzle{});
    EXPECT_EQ(app().puzzle.puzzle_step, 1u);
    app().board_mode = BoardMode::Analysis;
    (void)update(msg::PreviousPuzzle{});
    EXPECT_EQ(app().puzzle.current_puzzle, 1u);
    app().board_mode = BoardMode::Puzzle;
    (void)update(msg::PreviousPuzzle{});
    EXPECT_EQ(app().puzzle.current_puzzle, 0u);
    EXPECT_EQ(app().puzzle.puzzle_index_text, "1");
    EXPECT_EQ(app().status.status_text, text("white_to_move"));
}

// Redo stays offered once the last puzzle of the list is solved, with and
// without automatic next, and restarts that puzzle.
TEST_F(PuzzleSolving, RedoRestartsTheLastPuzzleOnceItIsSolved) {
    // Runs twice, with automatic next off and then on. In both, solving the last puzzle must leave
    // Redo enabled and restart that puzzle.
    for (const bool auto_next : {false, true}) {
        app().settings_tab.applied.auto_load_next = auto_next;
        (void)load({white_first_puzzle(), row_0009B()});
        (void)update(msg::NextPuzzle{});
        (void)check(sq("e2"), sq("g4"));
        (void)check(sq("d1"), sq("g4"));
        ASSERT_EQ(app().status.status_text, text("all_puzzles_done")) << auto_next;
        // Redo must stay enabled even with automatic next on, where the last solve leaves nothing
        // loaded.
        EXPECT_TRUE(toolbar_state(app()).redo_enabled) << auto_next;

        (void)update(msg::RedoPuzzle{});
        EXPECT_EQ(app().puzzle.current_puzzle, 1u) << auto_next;
        EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solving) << auto_next;
        EXPECT_EQ(app().puzzle.puzzle_step, 1u) << auto_next;
        EXPECT_EQ(app().game.display_moves, (std::vector<std::string>{"...", "bxc5"})) << auto_next;
        EXPECT_EQ(app().status.status_text, text("white_to_move")) << auto_next;
        (void)check(sq("e2"), sq("g4"));
        EXPECT_EQ(app().status.status_text, text("correct_move")) << auto_next << ": solving again";
    }
}

TEST_F(PuzzleSolving, GoToPuzzleRefusesNumbersOutsideTheList) {
    (void)load({row_0009B(), white_first_puzzle()});
    (void)check(sq("e2"), sq("g4"));
    // Refused inputs: 0 and 3 fall outside 1..2, "x1" and "" are not numbers, "-1" is negative,
    // and the last is 2^64+1, which overflows a 64-bit count.
    for (const char* typed : {"0", "3", "x1", "", "-1", "18446744073709551617"}) {
        SCOPED_TRACE(typed);
        (void)update(msg::PuzzleIndexChanged{typed});
        (void)update(msg::GoToPuzzle{});
        // A refused number stays in the box as typed, and the puzzle in progress keeps its place
        // and step.
        EXPECT_EQ(app().puzzle.puzzle_index_text, typed);
        EXPECT_EQ(app().puzzle.current_puzzle, 0u);
        EXPECT_EQ(app().puzzle.puzzle_step, 3u);  // the puzzle in progress is not restarted
        EXPECT_TRUE(app().status.status_text.starts_with("Choose a puzzle number from 1 to "))
            << app().status.status_text;
        // The message names the list's upper bound, 2.
        EXPECT_NE(app().status.status_text.find('2'), std::string::npos) << app().status.status_text;
    }
    app().locale.language = Language::Dutch;
    (void)update(msg::PuzzleIndexChanged{"7"});
    (void)update(msg::GoToPuzzle{});
    // The message follows the language setting: Dutch here.
    EXPECT_TRUE(app().status.status_text.starts_with("Kies een puzzelnummer van 1 tot en met "))
        << app().status.status_text;
    EXPECT_EQ(app().puzzle.current_puzzle, 0u);
    app().locale.language = Language::English;
    (void)update(msg::PuzzleIndexChanged{" 2 "});
    (void)update(msg::GoToPuzzle{});
    EXPECT_EQ(app().puzzle.current_puzzle, 1u);
    EXPECT_EQ(app().puzzle.puzzle_index_text, "2");
    EXPECT_EQ(app().puzzle.puzzle_step, 1u);
}

TEST_F(PuzzleSolving, UnplayablePuzzlesAreSkippedNeverPlayedHalf) {
    // Three unplayable rows: an unreadable FEN, a fourth move off the board (rank 9), and a line
    // of only the opponent's move.
    const Puzzle bad_fen = make_puzzle("badfen", "not a fen", "e2e4 e7e5");
    const Puzzle bad_move = make_puzzle("badmove", kBlackFirstFen, "e6e5 d4c6 b7c6 d1d9");
    const Puzzle too_short = make_puzzle("short", kBlackFirstFen, "e6e5");

    (void)load({bad_fen, row_0009B()});
    EXPECT_EQ(app().puzzle.current_puzzle, 1u);
    EXPECT_EQ(app().puzzle.puzzle_index_text, "2");
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solving);
    // The bad first puzzle is skipped to index 1, and a note naming it follows the usual to-move
    // status.
    EXPECT_EQ(app().status.status_text.rfind(text("white_to_move") + " (skipped puzzle badfen: unreadable FEN", 0), 0u)
        << app().status.status_text;

    // Nothing playable after the current one: the puzzle on the board stays
    // the current one, in the tab too, and can still be solved.
    (void)load({row_0009B(), bad_move, too_short});
    const auto board = app().puzzle.puzzle_board;
    (void)update(msg::NextPuzzle{});
    EXPECT_EQ(app().puzzle.puzzle_board, board);
    EXPECT_EQ(app().puzzle.current_puzzle, 0u);
    ASSERT_NE(shown_puzzle(app()), nullptr);
    EXPECT_EQ(shown_puzzle(app())->puzzle_id, "0009B");
    EXPECT_EQ(app().puzzle.puzzle_index_text, "1");
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Solving);
    // When Next finds nothing playable ahead, the shown puzzle stays current and solvable, and the
    // status counts the puzzles that were passed over.
    EXPECT_EQ(app().status.status_text, "No playable puzzle left. Puzzles that cannot be played: 2.");
    (void)check(sq("e2"), sq("g4"));
    EXPECT_EQ(app().puzzle.puzzle_step, 3u);

    // The same from the typed number of the last one, which alone is named.
    (void)update(msg::PuzzleIndexChanged{"3"});
    (void)update(msg::GoToPuzzle{});
    EXPECT_EQ(app().puzzle.current_puzzle, 0u);
    EXPECT_EQ(app().puzzle.puzzle_index_text, "1");
    EXPECT_EQ(app().puzzle.puzzle_step, 3u);
    // When the last puzzle is reached by number, the status names only that one and gives
    // read_puzzle_line's error text.
    EXPECT_EQ(app().status.status_text,
              "Puzzle short cannot be played: " + std::get<std::string>(read_puzzle_line(too_short)) + ".");

    // A new list of which none plays: nothing was ever playable there, so the
    // previous list and its puzzle stay, and no moves are taken.
    (void)load({bad_move, too_short});
    // The new list has no playable puzzle, so the previous three-puzzle list and its shown puzzle
    // stay. The state becomes Nothing, so moves are refused.
    EXPECT_EQ(app().status.status_text, "No playable puzzle found. Puzzles that cannot be played: 2.");
    EXPECT_EQ(app().puzzle.puzzles.size(), 3u);
    EXPECT_EQ(shown_puzzle(app())->puzzle_id, "0009B");
    EXPECT_EQ(app().puzzle.puzzle_state, PuzzleState::Nothing);
    const auto kept = app().puzzle.puzzle_board;
    EXPECT_TRUE(check(sq("d1"), sq("g4")).empty());
    EXPECT_EQ(app().puzzle.puzzle_board, kept);

    (void)load({bad_move});
    // Move numbers count from 1 and include the opponent's moves, so d1d9 is move 4.
    EXPECT_EQ(app().status.status_text, "Puzzle badmove cannot be played: move 4 (d1d9) is not legal.");
}

TEST_F(PuzzleSolving, AWrongMoveHidesTheBestMoveOnlyWhileItsStatusStands) {
    // Sets an engine arrow each time and asks the overlay whether the best-move arrow would be
    // drawn.
    const auto best_move_shown = [&] {
        app().engine.analysis.engine_arrows[0] = MoveSquares{sq("d1"), sq("g4")};
        return build_board_overlay(app(), 50).best_move_arrow.has_value();
    };
    const struct {
        const char* what;
        Message ends_it;
        BoardMode back_to;
    } cases[] = {
        {"leaving Puzzle mode for Analysis", msg::SetBoardMode{BoardMode::Analysis}, BoardMode::Puzzle},
        {"leaving Puzzle mode for a game against the engine", msg::SetBoardMode{BoardMode::VsEngine},
         BoardMode::Puzzle},
        {"a new status", msg::GoToPuzzle{}, BoardMode::Puzzle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (void)load({row_0009B()});
        (void)check(sq("d1"), sq("c2"));
        EXPECT_FALSE(best_move_shown());
        (void)update(msg::PuzzleIndexChanged{"9"});
        (void)update(c.ends_it);
        EXPECT_TRUE(best_move_shown());
        (void)update(msg::SetBoardMode{c.back_to});
        EXPECT_TRUE(best_move_shown()) << "back in Puzzle mode";
    }
}

}  // namespace
}  // namespace corvane
