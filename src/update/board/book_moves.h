#pragma once
// Book moves of the current position for the opening trainer.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Recomputes `book_candidates` for `board` from the active book's loaded
// entries (none while they are being read). A book file
// that has gone is forgotten (in the state, not in the settings) and leaves no
// candidates; without a book the candidates stay as they are. Returns the
// lines that report it on standard output.
[[nodiscard]] Task update_trainer_book_moves(App& app);

// `update_trainer_book_moves` in OpeningTrainer mode; nothing in the other modes.
[[nodiscard]] Task refresh_book_moves_reported(App& app);
// The same for callers that print nothing.
void refresh_book_moves(App& app);

// The trainer's reply: when it is the book's turn in OpeningTrainer mode (one
// side chosen), plays one candidate chosen uniformly at random, never one that
// is not legal on the board, and reads the candidates of the new position.
// The task is the reply's move sound, a moment after the user's own (nothing
// when no reply was played or sound is off); the caller ends with
// `after_position_change`.
[[nodiscard]] Task pick_random_book_move(App& app);

}  // namespace corvane
