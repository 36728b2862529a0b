#include "views/screen.h"

#include "core/app.h"

namespace corvane {

Screen choose_screen(const App& app) {
    if (!app.settings_tab.applied.engine_path || !app.engine_file_found || app.engine_downloading)
        return Screen::EngineIntegrity;
    if (app.update_info && !app.update_banner_dismissed) return Screen::UpdateBanner;
    if (app.setup_page_open) return Screen::SetupPage;
    if (app.report_open) return Screen::PlayerReport;
    if (app.puzzle_db_ready) return Screen::MainLayout;
    return Screen::PuzzleDbPrompt;
}

}  // namespace corvane
