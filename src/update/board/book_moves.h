#pragma once
// Book moves of the current position for the opening trainer.

#include "core/app.h"

namespace corvane {

// Recomputes `book_candidates` for `board` in OpeningTrainer mode; nothing in
// the other modes.
void refresh_book_moves(App& app);

// The trainer's reply: when it is the computer's turn, plays one book move
// chosen at random.
void pick_random_book_move(App& app);

}  // namespace corvane
