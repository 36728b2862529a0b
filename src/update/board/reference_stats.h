#pragma once
// Next-move statistics of the game library for the current position.

#include "core/app.h"

namespace corvane {

// Fills the reference fields from `library_games` for the position on the board.
void reference_db_stats(App& app);

}  // namespace corvane
