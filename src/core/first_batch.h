#pragma once
// The work started right after the window opens.

#include "core/task.h"

namespace corvane {

// Ask for the window id (then the saved maximised state is applied), load the
// configured PGN database, and check for a newer version.
[[nodiscard]] Task first_batch();

}  // namespace corvane
