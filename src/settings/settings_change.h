#pragma once
// A change to settings.json as data: the keys a writer owns, each absent when
// it keeps the stored value. Applied by the runtime through load-change-write,
// so two writers never lose each other's keys.

#include <cstdint>
#include <optional>
#include <string>

#include "settings/settings_enums.h"
#include "settings/tessaroll_config.h"
#include "settings/variations.h"

namespace corvane {

struct SettingsChange {
    std::optional<std::optional<std::string>> engine_path;
    std::optional<std::optional<std::string>> pgn_database_path;
    std::optional<std::string> engine_limit;
    std::optional<float> window_width;
    std::optional<float> window_height;
    std::optional<bool> maximized;
    std::optional<std::string> puzzle_db_location;
    std::optional<PieceTheme> piece_theme;
    std::optional<std::uint64_t> search_results_limit;
    std::optional<bool> play_sound;
    std::optional<bool> auto_load_next;
    std::optional<bool> flip_board;
    std::optional<bool> show_coordinates;
    std::optional<BoardTheme> board_theme;
    std::optional<Language> lang;
    std::optional<std::int32_t> export_pgs;
    std::optional<std::int32_t> last_min_rating;
    std::optional<std::int32_t> last_max_rating;
    std::optional<std::int32_t> last_min_popularity;
    std::optional<PuzzleTheme> last_theme;
    std::optional<OpeningFilter> last_opening;
    std::optional<Variation> last_variation;
    std::optional<std::optional<OpeningSide>> last_opening_side;
    std::optional<std::optional<std::string>> trainer_book_path;
    std::optional<std::string> lichess_api_token;
    std::optional<std::string> scramble_key;

    friend bool operator==(const SettingsChange&, const SettingsChange&) = default;
};

// `config` with every key the change holds replaced.
void apply_settings_change(const SettingsChange& change, TessarollConfig& config);

}  // namespace corvane
