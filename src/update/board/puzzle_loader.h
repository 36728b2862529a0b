#pragma once
// Putting the puzzle at `current_puzzle` on the board: the opponent's first
// move is played, the solver's turn begins.

#include "core/app.h"

namespace corvane {

// Moves `current_puzzle` on by one and shows the new 1-based number in
// `puzzle_index_text`.
void advance_puzzle_index(App& app);

// Shows the puzzle at `current_puzzle` (the next one when `advance` is set)
// from its start and sets Puzzle mode. A puzzle whose FEN or moves cannot be
// played is skipped for the next playable one, and the status line names it;
// when none is left, the board is not changed, nothing can be played and the
// status says why. An empty list changes nothing. Returns the work of handing
// the new position to a running engine.
Task load_puzzle(App& app, bool advance);

}  // namespace corvane
