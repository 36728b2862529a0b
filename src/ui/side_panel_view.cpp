/*
 * Fills the main area's side-panel slots with new panes, the engine panel and the evaluation bar.
 * Every pane except the evaluation bar is given the shared message sink.
 */
#include "ui/side_panel_view.h"

#include <memory>

#include "ui/current_puzzle_pane.h"
#include "ui/engine_panel.h"
#include "ui/eval_bar_widget.h"
#include "ui/search_pane.h"
#include "ui/settings_slot_pane.h"
#include "ui/trainer_pane.h"

namespace corvane::ui {

// Each pane is passed as a `unique_ptr`, so the area takes ownership of it.
void install_side_panel(MainAreaView& area, const MessageSink& send) {
    area.set_tab_pane(PanelTab::SearchPuzzles, std::make_unique<SearchPane>(send));
    area.set_tab_pane(PanelTab::Settings, std::make_unique<SettingsSlotPane>(send));
    area.set_tab_pane(PanelTab::CurrentPuzzle, std::make_unique<CurrentPuzzlePane>(send));
    area.set_engine_panel(std::make_unique<EnginePanel>(send));
    area.set_eval_bar(std::make_unique<EvalBarView>());
    area.set_opening_trainer_pane(std::make_unique<TrainerPane>(send));
}

}  // namespace corvane::ui
