#pragma once
// The judge of the solver's moves in Puzzle mode.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Plays the solver's move when it is the solution's next move or any legal
// mate, answers it with the opponent's next move, and ends the puzzle when
// the line is done; any other move is refused with the wrong-move status.
// Does nothing unless a puzzle is being solved.
Task check_puzzle_move(App& app, Square from, Square to);

// The promotion a move from `from` to `to` gets: `chosen` (a piece kind
// byte) for a pawn reaching its last rank, none for any other move.
[[nodiscard]] chess::PieceKind promotion_for(const chess::Position& position, Square from, Square to,
                                             std::uint8_t chosen);

// The delay before the sound of the opponent's reply.
inline constexpr int kReplySoundDelayMs = 250;

}  // namespace corvane
