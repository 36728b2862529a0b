#include "settings/settings_tab.h"

namespace corvane {

SettingsTab SettingsTab::from_settings(const TessarollConfig& s, TessarollConfig applied) {
    SettingsTab page;
    page.engine_path = s.engine_path.value_or("");
    page.pdf_pages = std::to_string(s.export_pgs);
    page.puzzle_db_location = s.puzzle_db_location;
    page.results_limit = std::to_string(s.search_results_limit);
    page.applied = std::move(applied);
    page.trainer_book_path = s.trainer_book_path.value_or("");
    page.api_token = s.lichess_api_token;
    page.pgn_path = s.pgn_database_path;
    page.window_width = s.window_width;
    page.window_height = s.window_height;
    page.language = s.lang;
    page.maximized = s.maximized;
    page.play_sound = s.play_sound;
    page.auto_load_next = s.auto_load_next;
    page.flip_board = s.flip_board;
    page.show_coordinates = s.show_coordinates;
    page.piece_theme = s.piece_theme;
    page.board_theme = s.board_theme;
    return page;
}

SettingsChange window_state_change(const SettingsTab& page) {
    SettingsChange change;
    change.window_width = page.window_width;
    change.window_height = page.window_height;
    change.maximized = page.maximized;
    return change;
}

}  // namespace corvane
