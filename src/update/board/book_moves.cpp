#include "update/board/book_moves.h"

namespace corvane {

// Pending: reading Polyglot books comes with the opening trainer. Without a
// book there are no candidates and the trainer never replies.
void refresh_book_moves(App& app) {
    if (app.board_mode == BoardMode::OpeningTrainer) app.book_candidates.clear();
}

void pick_random_book_move(App&) {}

}  // namespace corvane
