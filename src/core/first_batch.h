#pragma once
// The work started right after the window opens.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Ask for the window id (then the saved maximised state is applied), load the
// configured PGN database, check for a newer version, and read the favourites
// and the configured opening book of `app` (the booted state).
[[nodiscard]] Task first_batch(const App& app);

}  // namespace corvane
