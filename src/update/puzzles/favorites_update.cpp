#include "update/puzzles/favorites_update.h"

// Pending: the favourites is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::ToggleFavorite&) { return Task::none(); }

}  // namespace corvane
