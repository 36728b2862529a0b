/*
 * Builds the main-layout screen around one MainAreaView whose messages go to the runtime's queue:
 * the side panel installs its panes first, then the notation, reference, explorer, download and
 * about panes are registered, each sharing the area's sink. render only forwards to the area.
 */
#include "ui/main_layout_view.h"

#include <QPointer>

#include "ui/about_pane.h"
#include "ui/download_games_pane.h"
#include "ui/game_browser_pane.h"
#include "ui/notation_pane.h"
#include "ui/reference_db_pane.h"
#include "ui/runtime.h"
#include "ui/side_panel_view.h"

namespace corvane::ui {

MainLayoutView::MainLayoutView(Runtime& runtime)
    : runtime_(runtime), area_(new MainAreaView([&runtime](Message message) { runtime.enqueue(std::move(message)); })) {
    install_side_panel(*area_, area_->sink());
    area_->set_tab_pane(PanelTab::Notation, std::make_unique<NotationPane>(area_->sink()));
    area_->set_tab_pane(PanelTab::ReferenceDb, std::make_unique<ReferenceDbPane>(area_->sink()));
    area_->set_tab_pane(PanelTab::Explorer, std::make_unique<GameBrowserPane>(area_->sink()));
    area_->set_tab_pane(PanelTab::DownloadGames, std::make_unique<DownloadGamesPane>(area_->sink()));
    area_->set_tab_pane(PanelTab::AboutApp, std::make_unique<AboutPane>(area_->sink()));
}

MainLayoutView::~MainLayoutView() {
    // A parented area is deleted by its Qt parent, and the QPointer reads null once the area is
    // destroyed, so only an area never added to a parent is deleted here.
    if (area_ && !area_->parent()) delete area_.data();
}

QWidget* MainLayoutView::widget() { return area_; }

void MainLayoutView::render(const App& app) { area_->render(app); }

}  // namespace corvane::ui
