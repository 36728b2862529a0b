#include "puzzles/move_check.h"

namespace corvane {

// Pending: move judging comes with puzzle solving.
Task check_user_move(App&, Square, Square) { return Task::none(); }

}  // namespace corvane
