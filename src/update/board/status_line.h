#pragma once
// The status line under the board. A wrong puzzle move hides the best-move
// arrow for as long as its status stands, so every new status ends that.

#include <string>

#include "core/app.h"

namespace corvane {

// Shows `text` as the status and ends what belonged to the old one.
inline void set_status(App& app, std::string text) {
    app.status_text = std::move(text);
    app.best_move_hidden = false;
}

}  // namespace corvane
