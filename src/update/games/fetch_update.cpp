#include "update/games/fetch_update.h"

// Pending: the game fetchers is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::LichessUserChanged&) { return Task::none(); }
Task handle(App&, msg::SetLichessColor&) { return Task::none(); }
Task handle(App&, msg::FetchLichessGames&) { return Task::none(); }
Task handle(App&, msg::LichessGamesFetched&) { return Task::none(); }
Task handle(App&, msg::ChessComUserChanged&) { return Task::none(); }
Task handle(App&, msg::FetchChessComGames&) { return Task::none(); }
Task handle(App&, msg::ChessComGamesFetched&) { return Task::none(); }
Task handle(App&, msg::SetChessComColor&) { return Task::none(); }

}  // namespace corvane
