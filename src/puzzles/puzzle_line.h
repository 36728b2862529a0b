#pragma once
// A puzzle's position and solution read as chess: the start position and
// every move of `moves` checked to be legal in turn, so a puzzle is either
// playable to its end or refused before anything of it reaches the board.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "chess/move.h"
#include "chess/position.h"
#include "puzzles/puzzle.h"

namespace corvane {

struct PuzzleLine {
    chess::Position start;           // the position of `fen`, before the opponent's first move
    std::vector<chess::Move> moves;  // element 0 the opponent's, then solver and opponent in turn
};

// The move of a UCI text ("e2e4", "e7e8q") when it is legal in `position`;
// a pawn reaching the last rank without a letter promotes to a queen.
[[nodiscard]] std::optional<chess::Move> read_line_move(const chess::Position& position, std::string_view uci);

// The puzzle as a playable line, or a short English reason why it is not
// ("unreadable FEN", "move 3 (e2e9) is not legal", "no move for the solver").
[[nodiscard]] std::variant<PuzzleLine, std::string> read_puzzle_line(const Puzzle& puzzle);

}  // namespace corvane
