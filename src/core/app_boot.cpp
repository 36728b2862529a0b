/*
 * Builds the program's first state from what start-up read. The settings record supplies the
 * search filters, the engine and book paths and the language, while BootInputs supplies the files,
 * folders, player ids, translations and notices. The game and the puzzle board both start at the
 * standard start position, and the engine launch is given that position's FEN.
 */
#include "chess/fen.h"
#include "core/app.h"
#include "core/boot_inputs.h"
#include "core/task.h"
#include "openings/opening_table.h"
#include "settings/piece_set.h"
#include "settings/translations.h"

namespace corvane {

namespace {

// Copies the filters remembered in the settings (the last_ fields) into a fresh search tab; the
// theme, opening and variation choices each carry the configured language, and the promotion icons
// follow the piece theme.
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

App App::boot(const BootInputs& in) {
    const TessarollConfig& config = in.settings;
    App app;

    app.explorer.cache_loading = in.explorer_cache_to_load;
    app.books.book_files = in.book_files;
    // No filter text is set yet, so the filtered list starts as the whole list.
    app.books.filtered_book_files = app.books.book_files;
    // Built once: every later lookup reads this dictionary and the line list.
    // The table was scrambled when the program was built, so it is read with
    // that key, not with the one the settings name for fetched files.
    app.openings.opening_dictionary = build_opening_dictionary(builtin_opening_table(), builtin_opening_table_key());
    app.openings.opening_lines = corvane::opening_lines(builtin_opening_table(), builtin_opening_table_key());

    app.locale.translations = in.translations;
    app.data_folder = in.data_folder;
    app.books.book_folders = in.book_folders;
    // The status line starts on the same prompt twice: as a translatable piece and as its text in
    // the configured language.
    app.status.status_pieces = {StatusPiece{"use_search", true, {}}};
    app.status.status_text = tr(app.locale.translations, config.lang, "use_search");

    app.puzzle.puzzle_index_text = "1";
    app.game.start_new(Position::start());
    app.puzzle.puzzle_board = Position::start();
    app.engine.engine_launch =
        EngineLaunch{config.engine_path.value_or(""), config.engine_limit, chess::to_fen(Position::start()), 0};

    app.search_tab = search_tab_from_settings(config);
    app.settings_tab = SettingsTab::from_settings(config, in.saved_settings);
    app.engine.engine_file_found = in.engine_file_found;

    app.piece_images = piece_set_handles(config.piece_theme);

    app.books.book_path = config.trainer_book_path;
    // The book path and the selected book start equal; first_batch checks this file once the
    // window is open.
    app.books.selected_book = config.trainer_book_path;
    app.setup_page = SetupPage::build();

    app.game.white_name = "White Player";
    app.game.black_name = "Black Player";
    app.game.game_result_text = "*";

    app.report.report_lichess_id = in.player_ids.lichess;
    app.report.report_chesscom_id = in.player_ids.chesscom;
    app.report.report_status = "Ready to analyze your chess profile.";

    app.toolbar.x = in.toolbar_geometry.x;
    app.toolbar.y = in.toolbar_geometry.y;
    app.toolbar.width = in.toolbar_geometry.width;
    app.toolbar.height = in.toolbar_geometry.height;
    app.toolbar.text = "Select";

    app.locale.language = config.lang;
    app.puzzle.puzzle_tab_language = config.lang;
    app.puzzle_db.puzzle_db_ready = in.puzzle_db_exists;
    app.puzzle_db.puzzle_db_path = config.puzzle_db_location;
    app.notice = in.settings_notice;
    // Both start-up notices are shown; the settings file's keeps its subject.
    if (!in.data_folder_notice.empty()) {
        if (app.notice.empty())
            app.notice.fail("data folder", in.data_folder_notice);
        else
            app.notice.text += "\n" + in.data_folder_notice;
    }
    return app;
}

}  // namespace corvane
