#pragma once
// Names the opening of the game on the board after every position change.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Marks the move that led to the shown position (outside Puzzle mode; nothing
// at the start), names the opening from the game's moves
// (the longest built-in line the game starts with), and clears the reference
// fields of the old position.
void update_opening_name(App& app);

// Names the position from the opening dictionary (newest position first) and
// returns the follow-up work of a position change: the new FEN for a running
// engine, and the explorer request or the VsPgn reply in those modes.
[[nodiscard]] Task lookup_opening_by_fen(App& app);

}  // namespace corvane
