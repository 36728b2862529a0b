#pragma once
// The settings page: the values being edited, and the applied record that
// the rest of the program reads.

#include <optional>
#include <string>

#include "settings/settings_change.h"
#include "settings/settings_enums.h"
#include "settings/tessaroll_config.h"

namespace corvane {

struct SettingsTab {
    std::string engine_path;
    std::string pdf_pages;
    std::string puzzle_db_location;
    std::string results_limit;
    std::string status;
    TessarollConfig applied;
    std::string trainer_book_path;
    std::string api_token;
    std::optional<std::string> pgn_path;
    float window_width = 1010.0f;
    float window_height = 680.0f;
    Language language{};
    bool maximized = false;
    bool play_sound = true;
    bool auto_load_next = true;
    bool flip_board = false;
    bool show_coordinates = true;
    PieceTheme piece_theme{};
    BoardTheme board_theme{};

    // The page as it starts: every field from `settings`, `applied` as given.
    [[nodiscard]] static SettingsTab from_settings(const TessarollConfig& settings, TessarollConfig applied);
};

}  // namespace corvane

namespace corvane {

// The window state (size and maximised flag) of the page as a change to the
// settings file; every other key keeps its stored value.
[[nodiscard]] SettingsChange window_state_change(const SettingsTab& page);

}  // namespace corvane
