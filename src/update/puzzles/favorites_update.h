#pragma once
// Update handlers of the favourites.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::ToggleFavorite& message);
Task handle(App& app, msg::FavoritesLoaded& message);
Task handle(App& app, msg::FavoriteToggled& message);

}  // namespace corvane
