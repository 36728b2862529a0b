#include "update/games/game_replay.h"

namespace corvane {

Task check_and_make_pgn_move(App&) { return Task::none(); }
Task open_library_game(App&, std::size_t) { return Task::none(); }
Task load_game_for_replay(App&, std::string_view) { return Task::none(); }

}  // namespace corvane
