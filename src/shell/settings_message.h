/*
 * Defines one plain struct per settings-page event and gathers them into the SettingsMessage
 * variant that the settings handlers take. Toggles carry the new on state, theme choices carry the
 * chosen enum value, and the path, number and token fields carry the field's text as a string.
 */
#pragma once
// Messages of the settings page (the four toggles also come from the toolbar).

#include <string>
#include <variant>

#include "shell/settings_enums.h"

namespace corvane {

namespace settings_msg {
struct PlaySoundToggled {
    bool on = false;
};
struct AutoLoadNextToggled {
    bool on = false;
};
struct FlipBoardToggled {
    bool on = false;
};
struct ShowCoordinatesToggled {
    bool on = false;
};
struct PieceThemeSelected {
    PieceTheme theme{};
};
struct BoardThemeSelected {
    BoardTheme theme{};
};
struct LanguageSelected {
    // Holds both the label shown in the list and the enum value, so the handler gets both from a
    // single message.
    std::string display;
    Language language{};
};
struct PdfPagesChanged {
    std::string text;
};
struct ResultsLimitChanged {
    std::string text;
};
struct EnginePathChanged {
    std::string text;
};
// Carries no data: the message itself is the whole request.
struct PickEngineFile {};
struct PgnPathChanged {
    std::string text;
};
struct PickPgnDatabase {};
// Carries no data: it only signals that the page's values should be saved.
struct Save {};
struct ApiTokenChanged {
    std::string text;
};
}  // namespace settings_msg

using SettingsMessage =
    std::variant<settings_msg::PlaySoundToggled, settings_msg::AutoLoadNextToggled, settings_msg::FlipBoardToggled,
                 settings_msg::ShowCoordinatesToggled, settings_msg::PieceThemeSelected,
                 settings_msg::BoardThemeSelected, settings_msg::LanguageSelected, settings_msg::PdfPagesChanged,
                 settings_msg::ResultsLimitChanged, settings_msg::EnginePathChanged, settings_msg::PickEngineFile,
                 settings_msg::PgnPathChanged, settings_msg::PickPgnDatabase, settings_msg::Save,
                 settings_msg::ApiTokenChanged>;

}  // namespace corvane
