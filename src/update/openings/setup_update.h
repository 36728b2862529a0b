#pragma once
// Update handlers of the board setup page.

#include <string_view>

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::OpenSetupPage& message);
Task handle(App& app, msg::SetupPage& message);

// Acts on the page's result: "CANCEL" closes the page; a FEN, optionally
// followed by "|" and a numbered move line, becomes the game on the board.
// A FEN the rules library rejects changes nothing and the page stays open.
[[nodiscard]] Task apply_setup_result(App& app, std::string_view result);

}  // namespace corvane
