#include <gtest/gtest.h>

#include "core/game_on_board.h"

#include <random>
#include <string>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "core/game_numbers.h"

namespace corvane {
namespace {

// The four lists and their redo stacks always describe one line.
void expect_in_step(const GameOnBoard& game) {
    ASSERT_FALSE(game.history.empty());
    EXPECT_EQ(game.display_moves.size() + 1, game.history.size());
    EXPECT_EQ(game.san_moves.size() + 1, game.history.size());
    EXPECT_EQ(game.eval_history.size(), game.history.size());
    EXPECT_EQ(game.display_moves_redo.size(), game.redo_history.size());
    EXPECT_EQ(game.san_moves_redo.size(), game.redo_history.size());
    EXPECT_EQ(game.eval_history_redo.size(), game.redo_history.size());
    EXPECT_EQ(game.board, game.history.back());
}

// Plays a pseudo-random legal move and appends it.
void play_any(GameOnBoard& game, std::mt19937& pick) {
    const auto moves = chess::legal_moves(game.board);
    if (moves.empty()) return;
    const chess::Move move = moves[pick() % moves.size()];
    const std::string san = chess::to_san(game.board, move);
    game.clear_redo();
    game.push_position(chess::play(game.board, move), san, san, static_cast<float>(game.history.size()));
}

TEST(GameOnBoard, EveryOperationKeepsTheListsInStep) {
    std::mt19937 pick(7);
    GameOnBoard game;
    game.start_new(Position::start());
    expect_in_step(game);
    for (int step = 0; step < 400; ++step) {
        switch (pick() % 4) {
        case 0:
        case 1: play_any(game, pick); break;
        case 2: game.take_back_one(); break;
        case 3: game.step_forward_one(); break;
        }
        expect_in_step(game);
        if (HasFatalFailure()) return;
    }
    // Back to the start and forward to the end gives the same whole line.
    const SavedGame whole = game.whole_line();
    while (game.take_back_one()) {}
    EXPECT_EQ(game.history.size(), 1u);
    while (game.step_forward_one()) {}
    EXPECT_EQ(game.history, whole.positions);
    EXPECT_EQ(game.san_moves, whole.san_moves);
    EXPECT_EQ(game.eval_history, whole.eval_history);
}

TEST(GameOnBoard, ASideLineKeepsTheMainLineUntilItIsRestored) {
    std::mt19937 pick(11);
    GameOnBoard game;
    game.start_new(Position::start());
    for (int i = 0; i < 6; ++i) play_any(game, pick);
    const SavedGame main_line = game.whole_line();
    game.take_back_one();
    game.take_back_one();  // two plies wait on the redo stacks

    game.keep_replaced_continuation();
    ASSERT_TRUE(game.saved_main_game.has_value());
    EXPECT_EQ(game.saved_lines.at(4), continuation_text({main_line.san_moves[4], main_line.san_moves[5]}, 4));
    game.clear_redo();
    play_any(game, pick);  // the side line
    expect_in_step(game);

    ASSERT_TRUE(game.restore_main_line());
    EXPECT_FALSE(game.saved_main_game.has_value());
    EXPECT_EQ(game.history, main_line.positions);
    EXPECT_EQ(game.display_moves, main_line.display_moves);
    EXPECT_EQ(game.san_moves, main_line.san_moves);
    EXPECT_EQ(game.eval_history, main_line.eval_history);
    EXPECT_TRUE(game.redo_history.empty());
    EXPECT_FALSE(game.restore_main_line());  // nothing kept any more
}

// A game set up at Black's eighth move (a Scheveningen Sicilian): its side
// lines carry the numbers of the game, not of a game from the start.
TEST(GameOnBoard, MovesAreNumberedFromTheFirstPosition) {
    const auto start = chess::parse_fen("r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8");
    ASSERT_TRUE(start.ok());
    GameOnBoard game;
    game.start_new(*start);
    EXPECT_EQ(game_move_numbers(game), (MoveNumbers{8, true}));
    for (const char* san : {"Be7", "f4", "Qc7"}) {
        const auto move = chess::parse_san(game.board, san);
        ASSERT_TRUE(move) << san;
        game.push_position(chess::play(game.board, *move), san, san, 0.0f);
    }
    game.take_back_one();
    game.take_back_one();
    game.keep_replaced_continuation();
    EXPECT_EQ(game.saved_lines.at(1), "9. f4 Qc7");
    game.take_back_one();
    game.keep_replaced_continuation();
    EXPECT_EQ(game.saved_lines.at(0), "8...Be7 9. f4 Qc7");
    EXPECT_EQ(game_move_numbers(game), (MoveNumbers{8, true})) << "all moves taken back";

    // A puzzle keeps a placeholder in White's place: its first entry is White's.
    game.start_new(*start);
    game.push_ply(*start, "...", "...", 0.0f);
    EXPECT_EQ(game_move_numbers(game), (MoveNumbers{8, false}));
}

}  // namespace
}  // namespace corvane
