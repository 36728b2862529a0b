#pragma once
// Names the opening of the game on the board after every position change.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Marks the move that led to the shown position (outside Puzzle mode; nothing
// at the start), names the opening from the game's moves (the longest
// built-in line the game starts with; a game that does not start from the
// standard position only by the newest position the dictionary holds), and
// clears the reference fields of the old position.
void update_opening_name(App& app);

// Names the position from the opening dictionary: the newest position of the
// game it holds, else "Starting Position" at the start; else the name stays.
void name_from_dictionary(App& app);

// The request that follows a new position in Analysis and VsPgn modes: the
// explorer's when its panel is shown, else the VsPgn reply step. Nothing in
// the other modes.
[[nodiscard]] Task explorer_follow_up(const App& app);

// `name_from_dictionary`, then the board's FEN for a running engine and the
// `explorer_follow_up`. Handlers that changed the position use
// `after_position_change` instead.
[[nodiscard]] Task lookup_opening_by_fen(App& app);

}  // namespace corvane
