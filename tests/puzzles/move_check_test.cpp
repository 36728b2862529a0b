// Board moves judged outside Puzzle mode: free analysis with its side lines,
// games against the engine, the explorer line and the opening book.

#include <gtest/gtest.h>

#include <algorithm>

#include "chess/fen.h"
#include "chess/uci_move.h"
#include "puzzles/solving_fixture.h"
#include "update/board/move_check.h"

namespace corvane {
namespace {

using chess::Color;
using chess::Piece;
using chess::PieceKind;
using testing::position;
using testing::sq;

// Only kings and rooks stand on the back ranks, with all four castling rights, so castling on
// either wing is legal for both colours.
constexpr const char* kCastlingReady = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";

// The tests use app(), check() and sounds() from SolvingTest; check() plays a drop from one square
// to another and returns the Task it produced.
class MoveCheck : public testing::SolvingTest {
protected:
    // Resets the history to the single given position, so a history size of 1 later means no move
    // was taken.
    void set_board(BoardMode mode, std::string_view fen) {
        app().board_mode = mode;
        app().game.board = position(fen);
        app().game.history = {app().game.board};
    }
    // Plays the UCI moves in order; the parse result is dereferenced unchecked, so each move must
    // be legal in the position reached so far.
    Position after(std::string_view fen, std::initializer_list<const char*> moves) {
        Position p = position(fen);
        for (const char* uci : moves) p = chess::play(p, *chess::parse_uci(p, uci));
        return p;
    }
    // True only when the task holds an effect::Deferred carrying a message equal to the one given.
    static bool has_deferred(const Task& task, const Message& message) {
        const auto deferred = testing::effects_of<effect::Deferred>(task);
        return std::find(deferred.begin(), deferred.end(), effect::Deferred{message}) != deferred.end();
    }
};

TEST_F(MoveCheck, AnalysisPlaysALegalMoveOntoTheGame) {
    set_board(BoardMode::Analysis, chess::kStartFen);
    // The reference squares, arrows and hint are set up first so that the test can see which marks
    // a legal move clears and which request it sends.
    app().reference.reference_next_squares = {{sq("d2"), sq("d4")}};
    app().marks.user_arrows = {{1, 2}};
    app().marks.hint_squares = HintMark{3, MoveSquares{3, 4}};

    const Task task = check(sq("e2"), sq("e4"));
    EXPECT_EQ(app().game.board, after(chess::kStartFen, {"e2e4"}));
    EXPECT_EQ(app().game.display_moves, (std::vector<std::string>{"e4"}));
    EXPECT_EQ(app().game.san_moves, (std::vector<std::string>{"e4"}));
    EXPECT_EQ(app().game.history.size(), 2u);
    EXPECT_EQ(app().marks.last_move.value().from, sq("e2"));
    EXPECT_EQ(app().marks.last_move.value().to, sq("e4"));
    EXPECT_TRUE(app().marks.user_arrows.empty());
    EXPECT_FALSE(app().marks.hint_squares.move.has_value());
    EXPECT_EQ(sounds(), (std::vector<SoundKind>{SoundKind::OnePiece}));
    // The position change asks the explorer for the new position.
    EXPECT_TRUE(has_deferred(task, msg::RequestExplorer{}));

    // An illegal move changes nothing and asks for nothing.
    EXPECT_TRUE(check(sq("e4"), sq("e6")).empty());
    // After the refused e4-e6, history still has the start position and e4, and no sound or
    // request was produced.
    EXPECT_EQ(app().game.history.size(), 2u);

    // The move sound rule on a mate.
    set_board(BoardMode::Analysis, "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2");
    (void)check(sq("d8"), sq("h4"));
    EXPECT_EQ(app().game.san_moves.back(), "Qh4#");
    EXPECT_EQ(sounds().back(), SoundKind::Checkmate);
}

TEST_F(MoveCheck, KingOntoItsRookCastlesOutsidePuzzleMode) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
        const char* king_lands;
        const char* rook_lands;
    } cases[] = {
        {kCastlingReady, "e1", "h1", "g1", "f1"},
        {kCastlingReady, "e1", "a1", "c1", "d1"},
        {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", "e8", "h8", "g8", "f8"},
        {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", "e8", "a8", "c8", "d8"},
    };
    // Both modes must turn a king dropped on its own rook into castling; the four cases cover each
    // wing for White and for Black, with the side to move set in the FEN.
    for (BoardMode mode : {BoardMode::Analysis, BoardMode::VsEngine}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.from) + c.to);
            set_board(mode, c.fen);
            (void)check(sq(c.from), sq(c.to));
            EXPECT_EQ(app().game.board.kind_at(sq(c.king_lands)), PieceKind::King);
            EXPECT_EQ(app().game.board.kind_at(sq(c.rook_lands)), PieceKind::Rook);
        }
    }
}

TEST_F(MoveCheck, PawnsPromoteToTheChosenPiece) {
    const char* fen = "8/P6k/8/8/8/8/8/K7 w - - 0 1";
    // The chosen value maps 1 to a knight, 2 to a bishop, 3 to a rook and 4 to a queen; 0 also
    // gives a queen.
    const std::pair<std::uint8_t, PieceKind> cases[] = {{1, PieceKind::Knight},
                                                        {2, PieceKind::Bishop},
                                                        {3, PieceKind::Rook},
                                                        {4, PieceKind::Queen},
                                                        {0, PieceKind::Queen}};
    for (const auto& [chosen, kind] : cases) {
        set_board(BoardMode::Analysis, fen);
        // set_board leaves the search tab alone, so the choice is set anew before each move.
        app().search_tab.promotion_piece = chosen;
        (void)check(sq("a7"), sq("a8"));
        EXPECT_EQ(app().game.board.piece_at(sq("a8")), (Piece{Color::White, kind})) << int(chosen);
    }
}

TEST_F(MoveCheck, InsideALineTheNextMoveStepsForwardAndAnotherKeepsTheLine) {
    // The game 1. e4 e5 2. Nf3, taken back to the move after 1. e4.
    set_board(BoardMode::Analysis, chess::kStartFen);
    const Position e4 = after(chess::kStartFen, {"e2e4"});
    app().game.history = {position(chess::kStartFen), e4};
    app().game.board = e4;
    app().game.display_moves = {"e4"};
    app().game.san_moves = {"e4"};
    // The redo lists hold the next move last: index 0 is the position after Nf3 and the back is
    // the position after e5, with the SAN lists ordered the same way.
    app().game.redo_history = {after(chess::kStartFen, {"e2e4", "e7e5", "g1f3"}),
                               after(chess::kStartFen, {"e2e4", "e7e5"})};
    app().game.display_moves_redo = {"Nf3", "e5"};
    app().game.san_moves_redo = {"Nf3", "e5"};
    app().marks.selection = sq("e7");

    // The drop e7-e5 equals the next redo move, so check only defers StepForward. The board stays
    // on e4 until that message is handled, and no side line is saved.
    const Task step = check(sq("e7"), sq("e5"));
    EXPECT_TRUE(has_deferred(step, msg::StepForward{}));
    EXPECT_EQ(app().game.board, e4);
    EXPECT_FALSE(app().marks.selection.has_value());
    EXPECT_FALSE(app().game.saved_main_game.has_value());

    (void)check(sq("c7"), sq("c5"));
    EXPECT_EQ(app().game.saved_lines.at(1), "1...e5 2. Nf3");
    ASSERT_TRUE(app().game.saved_main_game.has_value());
    EXPECT_EQ(app().game.saved_main_game->positions.size(), 4u);
    EXPECT_EQ(app().game.saved_main_game->san_moves, (std::vector<std::string>{"e4", "e5", "Nf3"}));
    EXPECT_EQ(app().game.san_moves, (std::vector<std::string>{"e4", "c5"}));
    EXPECT_TRUE(app().game.redo_history.empty());
    EXPECT_TRUE(app().game.san_moves_redo.empty());
    EXPECT_TRUE(app().game.display_moves_redo.empty());
}

TEST_F(MoveCheck, VsEngineTakesMovesOnlyOnTheUsersTurn) {
    const Position e4 = after(chess::kStartFen, {"e2e4"});
    // After e4 it is Black's turn. The move is refused while engine_game_color is White and taken
    // once it is Black.
    set_board(BoardMode::VsEngine, chess::to_fen(e4));
    app().player_side = PlayerSide::White;
    app().engine_game_color = chess::Color::White;
    EXPECT_TRUE(check(sq("e7"), sq("e5")).empty());
    EXPECT_EQ(app().game.board, e4);

    app().engine_game_color = chess::Color::Black;
    (void)check(sq("e7"), sq("e5"));
    EXPECT_EQ(app().game.san_moves, (std::vector<std::string>{"e5"}));

    app().engine_game_color = chess::Color::Black;
    // With BothSides, Nf3 is taken for White even though engine_game_color is still Black.
    app().player_side = PlayerSide::BothSides;
    (void)check(sq("g1"), sq("f3"));
    EXPECT_EQ(app().game.san_moves.back(), "Nf3");
}

TEST_F(MoveCheck, VsPgnAcceptsOnlyTheLinesMoves) {
    set_board(BoardMode::VsPgn, kCastlingReady);
    app().reference.reference_next_squares = {{sq("e2"), sq("e4")}, {sq("e1"), sq("g1")}};
    app().marks.selection = sq("d2");

    // d2-d4 is not among the listed next moves, so the result is only the TwoPieces sound. The
    // board is unchanged and the selection is cleared.
    EXPECT_EQ(check(sq("d2"), sq("d4")), Task::sound(SoundKind::TwoPieces));  // refused: only the sound
    EXPECT_EQ(app().status.status_text, "Move not in PGN database!");
    EXPECT_EQ(app().game.board, position(kCastlingReady));
    EXPECT_FALSE(app().marks.selection.has_value());
    EXPECT_EQ(sounds(), (std::vector<SoundKind>{SoundKind::TwoPieces}));

    // A one-entry redo history is set so the test can see an accepted move empty it. The king
    // dropped on h1 is matched to the listed e1-g1.
    app().game.redo_history = {position(kCastlingReady)};
    (void)check(sq("e1"), sq("h1"));  // the king dropped on its rook is the listed castling
    EXPECT_EQ(app().status.status_text, "Correct!");
    EXPECT_EQ(app().game.board.kind_at(sq("g1")), PieceKind::King);
    EXPECT_TRUE(app().game.redo_history.empty());
    EXPECT_EQ(sounds().back(), SoundKind::OnePiece);
}

TEST_F(MoveCheck, OpeningTrainerAcceptsOnlyBookMoves) {
    set_board(BoardMode::OpeningTrainer, chess::kStartFen);
    // The candidates are book moves in UCI form with weights. A move outside them is refused.
    app().books.book_candidates = {{"e2e4", 10}, {"d2d4", 5}};
    app().marks.arrows_state = ArrowDraft{1, 2};

    EXPECT_EQ(check(sq("c2"), sq("c4")), Task::sound(SoundKind::TwoPieces));  // refused: only the sound
    EXPECT_EQ(app().status.status_text, "Not in Book!");
    // A refusal also clears the arrow being drawn, and history stays at the single start position.
    EXPECT_FALSE(app().marks.arrows_state.has_value());
    EXPECT_EQ(sounds(), (std::vector<SoundKind>{SoundKind::TwoPieces}));
    EXPECT_EQ(app().game.history.size(), 1u);

    (void)check(sq("e2"), sq("e4"));
    EXPECT_EQ(app().status.status_text, "Correct Book Move!");
    EXPECT_EQ(app().game.san_moves.front(), "e4");
    EXPECT_EQ(app().game.history.at(1), after(chess::kStartFen, {"e2e4"}));
    EXPECT_EQ(sounds().back(), SoundKind::OnePiece);
}

}  // namespace
}  // namespace corvane
