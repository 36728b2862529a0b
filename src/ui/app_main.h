#pragma once

namespace corvane::ui {

// Reads the settings, opens the main window, boots the state, starts the
// first batch and runs the event loop; returns the process exit status.
int app_main(int argc, char** argv);

}  // namespace corvane::ui
