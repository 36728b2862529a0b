/*
 * Moves settings between the stored record (TessarollConfig) and the page's editable fields.
 * from_settings fills the page, and numbers become decimal text. apply_settings_message then
 * changes one field per message and returns what the caller must do next. For a reload,
 * reload_snapshot takes the page values that must survive, and apply_reload_snapshot lays them
 * over a fresh read of the file. For a save, save_change turns the page back into a
 * SettingsChange, parsing the number texts with fallbacks. finish_saved_record and save_status_key
 * finish that save.
 */
#include "settings/settings_tab.h"

#include <type_traits>

#include "text/number_format.h"

namespace corvane {

// Numbers become their decimal text (export_pgs 50 gives "50"), and an absent engine path or
// trainer book becomes "". `status` and the three sequence counters keep their defaults.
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

// Takes the engine path, the token, the four toggles, the language and both themes. The number
// texts, the paths and the window state are not included, so they come from the fresh read.
ReloadSnapshot reload_snapshot(const SettingsTab& page) {
    ReloadSnapshot snapshot;
    snapshot.engine_path = page.engine_path;
    snapshot.api_token = page.api_token;
    snapshot.play_sound = page.play_sound;
    snapshot.auto_load_next = page.auto_load_next;
    snapshot.flip_board = page.flip_board;
    snapshot.show_coordinates = page.show_coordinates;
    snapshot.language = page.language;
    snapshot.piece_theme = page.piece_theme;
    snapshot.board_theme = page.board_theme;
    return snapshot;
}

void apply_reload_snapshot(const ReloadSnapshot& snapshot, TessarollConfig& loaded) {
    // An empty page path means no engine, as in save_change, so "" is never stored as an engine
    // path.
    loaded.engine_path = snapshot.engine_path.empty() ? std::nullopt : std::optional<std::string>(snapshot.engine_path);
    loaded.lichess_api_token = snapshot.api_token;
    loaded.play_sound = snapshot.play_sound;
    loaded.auto_load_next = snapshot.auto_load_next;
    loaded.flip_board = snapshot.flip_board;
    loaded.show_coordinates = snapshot.show_coordinates;
    loaded.lang = snapshot.language;
    loaded.piece_theme = snapshot.piece_theme;
    loaded.board_theme = snapshot.board_theme;
}

namespace {

// The PDF page count keeps the text as typed once it reads as a whole signed
// 32-bit number; a cleared input stands for 0.
bool change_pdf_pages(SettingsTab& page, const std::string& text) {
    // Accepted text is kept exactly as typed, so "+12" stays "+12" and is not normalised like the
    // results limit. save_change later parses it with the same syntax. Text outside the signed
    // 32-bit range, such as "3000000000", is refused.
    if (parse_i32(text, NumberSyntax{.allow_plus = true})) {
        page.pdf_pages = text;
    } else if (text.empty()) {
        // A cleared input becomes "0", so save_change reads 0 rather than its fallback of 50.
        page.pdf_pages = "0";
    } else {
        // Refused text leaves `pdf_pages` unchanged; the only caller ignores this result.
        return false;
    }
    return true;
}

// The results limit is kept in its plain decimal form ("007" becomes "7").
bool change_results_limit(SettingsTab& page, const std::string& text) {
    // A cleared input stands for 0, as with the PDF page count; `status` is left as it is here.
    if (text.empty()) {
        page.results_limit = "0";
        return true;
    }
    // For example, "+007" parses to 7 and is stored as "7". A negative or over-64-bit text is
    // refused and the field keeps its old text.
    const auto limit = parse_u64(text, NumberSyntax{.allow_plus = true});
    if (!limit) return false;
    page.results_limit = std::to_string(*limit);
    // Only an accepted non-empty limit clears the status line.
    page.status.clear();
    return true;
}

}  // namespace

// Each message type has exactly one branch, and every branch returns a follow-up. Reload is
// returned for the values a reload snapshot carries, except show_coordinates. The number texts,
// the PGN path and the pick and save requests do not reload.
SettingsFollowUp apply_settings_message(SettingsTab& page, const SettingsMessage& message) {
    using FollowUp = SettingsFollowUp;
    return std::visit(
        [&page](const auto& m) -> FollowUp {
            using T = std::decay_t<decltype(m)>;
            namespace sm = settings_msg;
            if constexpr (std::is_same_v<T, sm::PlaySoundToggled>) {
                page.play_sound = m.on;
                return FollowUp::Reload;
            } else if constexpr (std::is_same_v<T, sm::AutoLoadNextToggled>) {
                page.auto_load_next = m.on;
                return FollowUp::Reload;
            } else if constexpr (std::is_same_v<T, sm::FlipBoardToggled>) {
                page.flip_board = m.on;
                return FollowUp::Reload;
            } else if constexpr (std::is_same_v<T, sm::ShowCoordinatesToggled>) {
                // Unlike the other three toggles, this one asks for no reload, though the snapshot
                // still carries it.
                page.show_coordinates = m.on;
                return FollowUp::None;
            } else if constexpr (std::is_same_v<T, sm::PieceThemeSelected>) {
                page.piece_theme = m.theme;
                return FollowUp::Reload;
            } else if constexpr (std::is_same_v<T, sm::BoardThemeSelected>) {
                page.board_theme = m.theme;
                return FollowUp::Reload;
            } else if constexpr (std::is_same_v<T, sm::LanguageSelected>) {
                page.language = m.language;
                return FollowUp::Reload;
            } else if constexpr (std::is_same_v<T, sm::PdfPagesChanged>) {
                (void)change_pdf_pages(page, m.text);
                // Whether the text was accepted is not reported; the follow-up is None either way.
                return FollowUp::None;
            } else if constexpr (std::is_same_v<T, sm::ResultsLimitChanged>) {
                (void)change_results_limit(page, m.text);
                return FollowUp::None;
            } else if constexpr (std::is_same_v<T, sm::EnginePathChanged>) {
                // Stored as typed, even empty. The empty path becomes "no engine" only when it is
                // snapshotted or saved.
                page.engine_path = m.text;
                return FollowUp::Reload;
            } else if constexpr (std::is_same_v<T, sm::PickEngineFile>) {
                return FollowUp::PickEngineFile;
            } else if constexpr (std::is_same_v<T, sm::PgnPathChanged>) {
                // Any typed text, even "", makes `pgn_path` a value, so it is then written as ""
                // rather than null.
                page.pgn_path = m.text;
                return FollowUp::None;
            } else if constexpr (std::is_same_v<T, sm::PickPgnDatabase>) {
                return FollowUp::PickPgnDatabase;
            } else if constexpr (std::is_same_v<T, sm::Save>) {
                return FollowUp::Save;
            } else if constexpr (std::is_same_v<T, sm::ApiTokenChanged>) {
                page.api_token = m.text;
                return FollowUp::Reload;
            }
        },
        message);
}

// The number texts are parsed back with the syntax the page accepted them with. Text that does not
// read falls back to 300 results or 50 pages. The page's trainer_book_path is not put into the
// change.
SettingsChange save_change(const SettingsTab& page) {
    SettingsChange change;
    // As on reload, an empty path is written as no engine (null).
    change.engine_path = page.engine_path.empty() ? std::nullopt : std::optional<std::string>(page.engine_path);
    change.pgn_database_path = page.pgn_path;
    change.window_width = page.window_width;
    change.window_height = page.window_height;
    change.maximized = page.maximized;
    change.puzzle_db_location = page.puzzle_db_location;
    change.piece_theme = page.piece_theme;
    change.search_results_limit = parse_u64(page.results_limit, NumberSyntax{.allow_plus = true}).value_or(300);
    change.play_sound = page.play_sound;
    change.auto_load_next = page.auto_load_next;
    change.flip_board = page.flip_board;
    change.show_coordinates = page.show_coordinates;
    change.board_theme = page.board_theme;
    change.lang = page.language;
    change.export_pgs = parse_i32(page.pdf_pages, NumberSyntax{.allow_plus = true}).value_or(50);
    change.lichess_api_token = page.api_token;
    return change;
}

void finish_saved_record(TessarollConfig& config) {
    // Only a missing path is filled in; a chosen path, even an empty one, is kept.
    if (!config.trainer_book_path) config.trainer_book_path = std::string();
}

std::string_view save_status_key(SettingsSaveOutcome outcome) {
    switch (outcome) {
    case SettingsSaveOutcome::Saved: return "settings_saved";
    // CannotCreate also covers an old file that could not be read, so it maps to the reading-error
    // key.
    case SettingsSaveOutcome::CannotCreate: return "error_reading_config";
    case SettingsSaveOutcome::CannotWrite: return "error_saving";
    }
    // Reached only for a value outside the three listed outcomes.
    return "error_saving";
}

// Sets only the three window fields and parses none of the page's number texts.
SettingsChange window_state_change(const SettingsTab& page) {
    SettingsChange change;
    change.window_width = page.window_width;
    change.window_height = page.window_height;
    change.maximized = page.maximized;
    return change;
}

}  // namespace corvane
