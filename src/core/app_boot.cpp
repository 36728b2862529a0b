#include <filesystem>

#include "chess/fen.h"
#include "core/app.h"
#include "openings/book_files.h"
#include "openings/explorer_cache_file.h"
#include "openings/opening_table.h"
#include "shell/piece_set.h"
#include "shell/player_ids.h"
#include "shell/settings_file.h"
#include "shell/toolbar_geometry.h"
#include "shell/translations.h"

namespace corvane {

namespace {

void create_working_folders() {
    std::error_code ignored;
    for (const char* folder : {"bin", "puzzles/", "user_data"}) std::filesystem::create_directories(folder, ignored);
}

SearchTab search_tab_from_settings(const TessarollConfig& config) {
    SearchTab tab;
    tab.piece_theme = config.piece_theme;
    tab.promotion_icons = piece_icon_handles(config.piece_theme);
    tab.language = config.lang;
    tab.min_rating = config.last_min_rating;
    tab.max_rating = config.last_max_rating;
    tab.min_popularity = config.last_min_popularity;
    tab.theme = ThemeChoice{config.last_theme, config.lang};
    tab.opening = OpeningChoice{config.last_opening, config.lang};
    tab.variation = VariationChoice{config.last_variation.name, config.last_variation.family, config.lang};
    tab.side = config.last_opening_side;
    return tab;
}

}  // namespace

App App::boot(bool db_exists, const BootPorts& ports) {
    const TessarollConfig& config = settings();
    App app;

    create_working_folders();
    app.explorer_cache = read_explorer_cache();
    app.book_files = list_bin_books("bin");
    app.filtered_book_files = app.book_files;
    app.opening_dictionary = build_opening_dictionary(builtin_opening_table(), config.scramble_key);

    // The first use of the translations: a broken file of the configured
    // language stops the program here, before the window opens.
    load_startup_language(config.lang);
    app.status_text = tr(config.lang, "use_search");

    app.puzzle_index_text = "1";
    app.board = Position::start();
    app.history = {Position::start()};
    app.puzzle_board = Position::start();
    app.eval_history = {0.0f};
    app.engine_launch =
        EngineLaunch{config.engine_path.value_or(""), config.engine_limit, chess::to_fen(Position::start()), 0};

    app.search_tab = search_tab_from_settings(config);
    app.settings_tab = SettingsTab::from_settings(config, TessarollConfig::load());

    if (ports.open_audio_output) app.audio_sink = ports.open_audio_output();

    app.drop_zone_ids.reserve(64);
    for (Square square = 0; square < 64; ++square) {
        app.drop_zone_ids.push_back(std::to_string(square));
        app.drop_zones.emplace(app.drop_zone_ids.back(), square);
    }
    app.piece_images = piece_set_handles(config.piece_theme);

    app.book_path = config.trainer_book_path;
    app.selected_book = config.trainer_book_path;
    app.setup_page = SetupPage::reset(chess::to_fen(Position::start()));

    app.white_name = "White Player";
    app.black_name = "Black Player";
    app.game_result_text = "*";

    const PlayerIds ids = read_player_ids();
    app.report_lichess_id = ids.lichess;
    app.report_chesscom_id = ids.chesscom;
    app.report_status = "Ready to analyze your chess profile.";

    const ToolbarGeometry geometry = read_toolbar_geometry();
    app.toolbar_x = geometry.x;
    app.toolbar_y = geometry.y;
    app.toolbar_width = geometry.width;
    app.toolbar_height = geometry.height;
    app.toolbar_text = "Select";

    app.language = config.lang;
    app.puzzle_tab_language = config.lang;
    app.puzzle_db_ready = db_exists;
    return app;
}

}  // namespace corvane
