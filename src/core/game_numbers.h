#pragma once
// Where the game on the board starts and how its moves are numbered.

#include "board/move_numbers.h"
#include "core/game_on_board.h"

namespace corvane {

// The position the game starts from: the first of `history` (`board` while
// the history is empty).
[[nodiscard]] const Position& first_position(const GameOnBoard& game);

// How the moves of the game's lists are numbered: from the first position's
// full-move number and side to move, a puzzle's placeholder counting as
// White's move.
[[nodiscard]] MoveNumbers game_move_numbers(const GameOnBoard& game);

}  // namespace corvane
