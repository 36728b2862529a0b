#pragma once
// Judges a move the user made on the board by the rules of the board mode.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Plays, refuses or answers the move from `from` to `to` as the current board
// mode demands (puzzle line, engine game, explorer line, book, free analysis)
// and returns the follow-up work.
Task check_user_move(App& app, Square from, Square to);

}  // namespace corvane
