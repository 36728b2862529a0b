#pragma once
// Putting a puzzle on the board: the opponent's first move is played, the
// solver's turn begins.

#include <cstddef>
#include <vector>

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Shows the puzzle at `index` from its start and sets Puzzle mode; it becomes
// `current_puzzle`. A puzzle whose FEN or moves cannot be played is skipped
// for the next playable one, and the status line names it. When none is left,
// the puzzle on the board stays the current one, as it was, and the status
// says why. An index past the list changes nothing. Returns what follows the
// new position (`after_position_change`: a running engine is told it).
Task load_puzzle(App& app, std::size_t index);

// A new list (a search result): shown from its first playable puzzle as
// above. When none of them plays, the previous list and its puzzle stay,
// nothing can be played and the status says why.
Task load_puzzle_list(App& app, std::vector<Puzzle> puzzles);

}  // namespace corvane
