#include "views/screen.h"

#include "core/app.h"

namespace corvane {

namespace {

// The settings page is where the engine path is typed: while it is on show,
// a path cleared or not yet whole leaves the user on the page.
bool settings_page_on_show(const App& app) {
    return app.view.panel_tab == PanelTab::Settings && app.view.panel_shown && !app.view.panel_collapsed;
}

Screen screen_after_engine(const App& app) {
    if (app.update_check.update_info && !app.update_check.update_banner_dismissed) return Screen::UpdateBanner;
    // The report opens over the setup page, which keeps its edit beneath it.
    if (app.report.report_open) return Screen::PlayerReport;
    if (app.setup_page_open) return Screen::SetupPage;
    if (app.puzzle_db.puzzle_db_ready) return Screen::MainLayout;
    return Screen::PuzzleDbPrompt;
}

}  // namespace

Screen choose_screen(const App& app) {
    if (!app.engine.engine_file_found || app.engine_download.engine_downloading) return Screen::EngineIntegrity;
    const Screen next = screen_after_engine(app);
    if (!app.settings_tab.applied.engine_path && !(next == Screen::MainLayout && settings_page_on_show(app)))
        return Screen::EngineIntegrity;
    return next;
}

}  // namespace corvane
