/*
 * Copies each field a SettingsChange holds into the matching TessarollConfig key, and leaves keys
 * whose field is empty as they were stored.
 */
#include "settings/settings_change.h"

namespace corvane {

namespace {

// T is deduced from both arguments, so each change field must be exactly the optional of its
// config key's type; a mismatch fails to compile instead of converting.
template <typename T>
void take(const std::optional<T>& value, T& key) {
    if (value) key = *value;
}

}  // namespace

void apply_settings_change(const SettingsChange& c, TessarollConfig& config) {
    // For the nested optionals, an outer value that holds an empty inner optional clears the
    // stored key, while an empty outer one keeps the key.
    take(c.engine_path, config.engine_path);
    take(c.pgn_database_path, config.pgn_database_path);
    take(c.engine_limit, config.engine_limit);
    take(c.window_width, config.window_width);
    take(c.window_height, config.window_height);
    take(c.maximized, config.maximized);
    take(c.puzzle_db_location, config.puzzle_db_location);
    take(c.piece_theme, config.piece_theme);
    take(c.search_results_limit, config.search_results_limit);
    take(c.play_sound, config.play_sound);
    take(c.auto_load_next, config.auto_load_next);
    take(c.flip_board, config.flip_board);
    take(c.show_coordinates, config.show_coordinates);
    take(c.board_theme, config.board_theme);
    take(c.lang, config.lang);
    take(c.export_pgs, config.export_pgs);
    take(c.last_min_rating, config.last_min_rating);
    take(c.last_max_rating, config.last_max_rating);
    take(c.last_min_popularity, config.last_min_popularity);
    take(c.last_theme, config.last_theme);
    take(c.last_opening, config.last_opening);
    take(c.last_variation, config.last_variation);
    take(c.last_opening_side, config.last_opening_side);
    take(c.trainer_book_path, config.trainer_book_path);
    take(c.lichess_api_token, config.lichess_api_token);
    take(c.scramble_key, config.scramble_key);
}

}  // namespace corvane
