#pragma once
// The scroll area every pane and list uses: its content takes the area's
// width (text wraps, rows stretch) and scrolls only up and down, with no
// frame of its own.

class QScrollArea;

namespace corvane::ui {

// Sets those properties on `scroll` and returns it.
QScrollArea* vertical_scroll(QScrollArea* scroll);

}  // namespace corvane::ui
