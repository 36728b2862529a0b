#pragma once
// Update handlers of the masters explorer and its cache.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::RequestExplorer& message);
Task handle(App& app, msg::ExplorerLoaded& message);
// The cache file read at start joins what arrived meanwhile; what of it did
// not read is said in the notice; a shown explorer asks again.
Task handle(App& app, msg::ExplorerCacheLoaded& message);
Task handle(App& app, msg::ToggleExplorer& message);
Task handle(App& app, msg::MasterGameLoaded& message);
Task handle(App& app, msg::MastersBookReply& message);

// Shows an explorer reply for the position on the board: the opening's name,
// one row per move with games, the moves' target squares (castling as the
// king's two-square step) and the master-game lines numbered from 1000.
void show_explorer_reply(App& app, const LichessBookResponse& reply);

}  // namespace corvane
