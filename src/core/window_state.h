#pragma once
// The window and what frames the screens: the toolbar, the panel and view
// switches, the status line, the language and the update banner.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/window_event.h"
#include "settings/settings_enums.h"
#include "settings/translations.h"
#include "window/version_info.h"

namespace corvane {

struct WindowState {
    std::optional<WindowId> window_id;
    std::optional<WindowId> capture_window_id;
    bool exit_requested = false;  // a close request waits for the engine to hand over its queue
    // A close request whose settings could not be written: the next close
    // request closes without writing again.
    bool close_without_saving = false;
};

// The floating toolbar: where it stands, its size, and a move or resize
// being dragged (the cursor's last position while one is).
struct FloatingToolbarState {
    std::string text = "Select";
    float x = 30.0f;
    float y = 80.0f;
    float width = 290.0f;
    float height = 600.0f;
    std::optional<std::pair<float, float>> last_cursor;
    bool collapsed = true;
    bool moving = false;
    bool resizing = false;
};

// Which panel tab is open and which parts of the window are shown.
struct ViewFlags {
    PanelTab panel_tab{};
    bool panel_collapsed = false;
    bool panel_shown = true;
    bool eval_bar_shown = true;
    bool hints_shown = true;
    bool training_shown = true;
    bool course_shown = true;
};

// The variables of a translated text, by name.
using StatusVariables = std::vector<std::pair<std::string, std::string>>;

// A piece of the status line: a translation key with its variables, or text
// shown as it is (`translated` false).
struct StatusPiece {
    std::string text;
    bool translated = false;
    StatusVariables variables;
    friend bool operator==(const StatusPiece&, const StatusPiece&) = default;
};

struct StatusLine {
    std::string status_text;
    // What a translated status is made of, so that it follows a change of
    // language at once; empty for a status that is plain text.
    std::vector<StatusPiece> status_pieces;
};

struct LocaleState {
    Language language{};
    // The loaded translations: English and every language used so far.
    Translations translations;
    // The languages whose translations are being read in the background.
    std::set<Language> translations_requested;
};

struct UpdateCheckState {
    std::optional<VersionInfo> update_info;
    bool update_banner_dismissed = false;  // "Later" hides the banner for this run
};

}  // namespace corvane
