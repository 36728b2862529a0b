#pragma once
// The side panel's puzzle and settings tabs: installs the search, settings
// and current-puzzle panes into the main area.

#include "ui/board_widget.h"
#include "ui/main_area_view.h"

namespace corvane::ui {

// Gives `area` its panes for the SearchPuzzles, Settings and CurrentPuzzle
// tabs, the engine panel and the evaluation bar; their widgets send their
// messages through `send`.
void install_side_panel(MainAreaView& area, const MessageSink& send);

}  // namespace corvane::ui
