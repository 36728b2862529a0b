#pragma once
// The settings page: the values being edited, and the applied record that
// the rest of the program reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_change.h"
#include "settings/settings_enums.h"
#include "settings/settings_message.h"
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
    // Reloads and Saves are numbered as they start; `applied` comes from the
    // answer numbered `applied_sequence`, so an older answer that arrives
    // late never replaces a newer one. Not a LatestRequest: every answer
    // newer than the one applied counts, not only the latest request's (a
    // Save answered while a later Reload runs still shows what was saved).
    std::uint64_t reload_sequence = 0;
    std::uint64_t applied_sequence = 0;
    // The number of the latest Save: only its answer sets `status`.
    std::uint64_t save_sequence = 0;

    // The page as it starts: every field from `settings`, `applied` as given.
    [[nodiscard]] static SettingsTab from_settings(const TessarollConfig& settings, TessarollConfig applied);

    friend bool operator==(const SettingsTab&, const SettingsTab&) = default;
};

// The page values a reload lays over a fresh read of the settings file.
struct ReloadSnapshot {
    std::string engine_path;
    std::string api_token;
    bool play_sound = true;
    bool auto_load_next = true;
    bool flip_board = false;
    bool show_coordinates = false;
    Language language{};
    PieceTheme piece_theme{};
    BoardTheme board_theme{};

    friend bool operator==(const ReloadSnapshot&, const ReloadSnapshot&) = default;
};

[[nodiscard]] ReloadSnapshot reload_snapshot(const SettingsTab& page);

// `loaded` with the snapshot's values in place (an empty engine path is none).
void apply_reload_snapshot(const ReloadSnapshot& snapshot, TessarollConfig& loaded);

// What the page asks for after a message has changed it.
enum class SettingsFollowUp : std::uint8_t { None, Reload, PickEngineFile, PickPgnDatabase, Save };

// Applies one message of the page to its fields. A number input that does
// not read as a number leaves its field as it was (the input shows the field
// again, so the keystroke is refused).
[[nodiscard]] SettingsFollowUp apply_settings_message(SettingsTab& page, const SettingsMessage& message);

// What Save writes: every key the page owns, from the page. The keys it does
// not own (the engine limit, the search memory, the trainer book, the
// scramble key) are left to the fresh read the write starts with, so a Save
// never puts back a value another writer has replaced since.
[[nodiscard]] SettingsChange save_change(const SettingsTab& page);

// The last step of a Save's load-change-write: a trainer book never chosen
// is written as an empty path rather than null.
void finish_saved_record(TessarollConfig& config);

// The translation key of the status line after a Save.
[[nodiscard]] std::string_view save_status_key(SettingsSaveOutcome outcome);

}  // namespace corvane

namespace corvane {

// The window state (size and maximised flag) of the page as a change to the
// settings file; every other key keeps its stored value.
[[nodiscard]] SettingsChange window_state_change(const SettingsTab& page);

}  // namespace corvane
