/*
 * Declares the handlers for the Lichess and Chess.com game fetch forms: username and colour edits,
 * starting a fetch, applying its answer to the game library, and cancelling it.
 */
#pragma once
// Update handlers of the game fetchers.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::LichessUserChanged& message);
Task handle(App& app, msg::SetLichessColor& message);
Task handle(App& app, msg::FetchLichessGames& message);
Task handle(App& app, msg::LichessGamesFetched& message);
Task handle(App& app, msg::ChessComUserChanged& message);
Task handle(App& app, msg::FetchChessComGames& message);
Task handle(App& app, msg::ChessComGamesFetched& message);
Task handle(App& app, msg::SetChessComColor& message);
// A single cancel handler serves both sites, choosing by the message's site.
Task handle(App& app, msg::CancelGamesFetch& message);

}  // namespace corvane
