/*
 * Chooses the window's screen from App state: a missing engine file or a running engine download
 * outranks the update banner, setup page and report, and only then does puzzle-database readiness
 * pick the main layout over its prompt.
 */
#include "core/screen.h"

#include <filesystem>

#include "core/app.h"

namespace corvane {

bool names_engine_file(const std::string& path) {
    const auto first = path.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = path.find_last_not_of(" \t\r\n");
    // The error_code overload turns a failed check into false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path.substr(first, last - first + 1), error);
}

Screen choose_screen(const App& app) {
    const auto& engine_path = app.settings_tab.applied.engine_path;
    if (!engine_path || !names_engine_file(*engine_path) || app.engine_downloading) return Screen::EngineIntegrity;
    if (app.update_info && !app.update_banner_dismissed) return Screen::UpdateBanner;
    if (app.setup_page_open) return Screen::SetupPage;
    if (app.report_open) return Screen::PlayerReport;
    if (app.puzzle_db_ready) return Screen::MainLayout;
    return Screen::PuzzleDbPrompt;
}

}  // namespace corvane
