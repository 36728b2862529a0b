#pragma once
// Update handlers of the favourites.

#include "core/app.h"

namespace corvane {

Task handle(App& app, msg::ToggleFavorite& message);

}  // namespace corvane
