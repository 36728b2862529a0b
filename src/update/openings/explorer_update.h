#pragma once
// Update handlers of the masters explorer and its cache.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Asks about the position on the board: from the cache, through a request
// already under way for it (a walk's), or a request of its own. One request
// is under way at a time: the position waits for the one under way to end
// (and is not asked when the board moves on meanwhile); during a pause
// Lichess asked for, none goes out and the status says so.
Task handle(App& app, msg::RequestExplorer& message);
// An answer (reply or failure) is shown only when it answers the user's last
// request on the position still shown; any answer serves the walks waiting
// for its position, and "too many requests" starts a pause. Then the next
// request goes out: the user's position first, a walk's after it.
Task handle(App& app, msg::ExplorerLoaded& message);
// Each second of the pause: the status counts down; once its time has come,
// ends it and asks what waited for it.
Task handle(App& app, msg::ExplorerPauseOver& message);
// The cache file read at start joins what arrived meanwhile; what of it did
// not read is said in the notice; a shown explorer asks again.
Task handle(App& app, msg::ExplorerCacheLoaded& message);
// What became of the copy of the file as it was: the cache's notice names
// it once it is there, or says it could not be made.
Task handle(App& app, msg::ExplorerCacheCopied& message);
Task handle(App& app, msg::ToggleExplorer& message);
Task handle(App& app, msg::MasterGameLoaded& message);
Task handle(App& app, msg::MastersBookReply& message);

// Shows an explorer reply for the position on the board: the opening's name,
// one row per move with games, the moves' target squares (castling as the
// king's two-square step) and the master-game lines numbered from 1000.
void show_explorer_reply(App& app, const LichessBookResponse& reply);

}  // namespace corvane
