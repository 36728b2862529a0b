#pragma once
// What follows a change of the position shown on the board, whichever way it
// changed: a move by the user, the engine, the book or the library, a step
// through the game, a loaded game, puzzle or set-up position.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Brings what depends on the shown position in line with it: the trainer's
// book moves, the opening name and reference fields, and no arrow drawn on
// the old position. The task is `heard` (the sounds of the change, in order),
// then the new position for a running engine, exactly once, then the
// explorer request or the VsPgn reply in those modes.
[[nodiscard]] Task after_position_change(App& app, Task heard = Task::none());

}  // namespace corvane
