#pragma once

#include <QSize>

#include <functional>

#include "settings/tessaroll_config.h"

class QWidget;

namespace corvane::ui {

// Reads the settings, opens the main window, boots the state, starts the
// first batch and runs the event loop; returns the process exit status.
// `shown`, when given, is called with the window right after it is shown
// (a benchmark times the start-up to the first paint through it).
int app_main(int argc, char** argv, const std::function<void(QWidget& window)>& shown = {});

// The process set-up app_main starts with, before anything is written: a
// write past the file-size limit (`ulimit -f`) fails with EFBIG, as on a full
// disk, instead of ending the program with SIGXFSZ. Programs it starts get
// the default action back.
void set_up_process();

// The main window's first size: the saved one, fitted to `available` (the
// free area of the screen it opens on) and at least the window's minimum. A
// saved size larger than the screen would leave a window that never draws.
[[nodiscard]] QSize startup_window_size(const TessarollConfig& config, QSize available);

}  // namespace corvane::ui
