#include "ui/side_panel_view.h"

#include <memory>

#include "ui/current_puzzle_pane.h"
#include "ui/search_pane.h"
#include "ui/settings_slot_pane.h"

namespace corvane::ui {

void install_side_panel(MainAreaView& area, const MessageSink& send) {
    area.set_tab_pane(PanelTab::SearchPuzzles, std::make_unique<SearchPane>(send));
    area.set_tab_pane(PanelTab::Settings, std::make_unique<SettingsSlotPane>(send));
    area.set_tab_pane(PanelTab::CurrentPuzzle, std::make_unique<CurrentPuzzlePane>(send));
}

}  // namespace corvane::ui
