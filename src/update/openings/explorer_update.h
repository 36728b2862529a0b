#pragma once
// Update handlers of the masters explorer and its cache.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Asks about the position on the board: from the cache, through a request
// already under way for it (a walk's), or a request of its own; during a
// pause Lichess asked for, none goes out and the status says so.
Task handle(App& app, msg::RequestExplorer& message);
// An answer (reply or failure) is shown only when it answers the user's last
// request on the position still shown; any answer serves the walks waiting
// for its position, and "too many requests" starts a pause.
Task handle(App& app, msg::ExplorerLoaded& message);
// Ends the pause once its time has come, and asks what waited for it.
Task handle(App& app, msg::ExplorerPauseOver& message);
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
