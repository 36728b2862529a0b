/*
 * Each struct carries what one control of the settings page reports, and SettingsMessage is the
 * variant that apply_settings_message visits to change the page. Toggles carry the new state and
 * pick lists carry the chosen value. Text inputs carry the whole text as typed, and the page
 * parses it. PickEngineFile, PickPgnDatabase and Save carry nothing and only ask the caller to
 * act. SettingsSaveOutcome is the result a Save reports back, and save_status_key turns it into
 * the status line's translation key.
 */
#pragma once
// Messages of the settings page (the four toggles also come from the toolbar).

#include <cstdint>
#include <string>
#include <variant>

#include "settings/settings_enums.h"

namespace corvane {

namespace settings_msg {
struct PlaySoundToggled {
    bool on = false;
    friend bool operator==(const PlaySoundToggled&, const PlaySoundToggled&) = default;
};
struct AutoLoadNextToggled {
    bool on = false;
    friend bool operator==(const AutoLoadNextToggled&, const AutoLoadNextToggled&) = default;
};
struct FlipBoardToggled {
    bool on = false;
    friend bool operator==(const FlipBoardToggled&, const FlipBoardToggled&) = default;
};
struct ShowCoordinatesToggled {
    bool on = false;
    friend bool operator==(const ShowCoordinatesToggled&, const ShowCoordinatesToggled&) = default;
};
struct PieceThemeSelected {
    PieceTheme theme{};
    friend bool operator==(const PieceThemeSelected&, const PieceThemeSelected&) = default;
};
struct BoardThemeSelected {
    BoardTheme theme{};
    friend bool operator==(const BoardThemeSelected&, const BoardThemeSelected&) = default;
};
// apply_settings_message reads only `language`; `display` is not used there.
struct LanguageSelected {
    std::string display;
    Language language{};
    friend bool operator==(const LanguageSelected&, const LanguageSelected&) = default;
};
// The full text of the input, which may be empty or not a number at all; the page refuses such
// text rather than this message.
struct PdfPagesChanged {
    std::string text;
    friend bool operator==(const PdfPagesChanged&, const PdfPagesChanged&) = default;
};
// Parsed as an unsigned 64-bit number and stored normalised, so "+007" ends up as "7".
struct ResultsLimitChanged {
    std::string text;
    friend bool operator==(const ResultsLimitChanged&, const ResultsLimitChanged&) = default;
};
struct EnginePathChanged {
    std::string text;
    friend bool operator==(const EnginePathChanged&, const EnginePathChanged&) = default;
};
// Empty request: the page keeps its fields and answers with the PickEngineFile follow-up.
struct PickEngineFile {
    friend bool operator==(const PickEngineFile&, const PickEngineFile&) = default;
};
struct PgnPathChanged {
    std::string text;
    friend bool operator==(const PgnPathChanged&, const PgnPathChanged&) = default;
};
struct PickPgnDatabase {
    friend bool operator==(const PickPgnDatabase&, const PickPgnDatabase&) = default;
};
// Empty request: the page answers with the Save follow-up, and the caller does the write.
struct Save {
    friend bool operator==(const Save&, const Save&) = default;
};
// Stored as typed, with no trimming or check of its form.
struct ApiTokenChanged {
    std::string text;
    friend bool operator==(const ApiTokenChanged&, const ApiTokenChanged&) = default;
};
}  // namespace settings_msg

using SettingsMessage =
    std::variant<settings_msg::PlaySoundToggled, settings_msg::AutoLoadNextToggled, settings_msg::FlipBoardToggled,
                 settings_msg::ShowCoordinatesToggled, settings_msg::PieceThemeSelected,
                 settings_msg::BoardThemeSelected, settings_msg::LanguageSelected, settings_msg::PdfPagesChanged,
                 settings_msg::ResultsLimitChanged, settings_msg::EnginePathChanged, settings_msg::PickEngineFile,
                 settings_msg::PgnPathChanged, settings_msg::PickPgnDatabase, settings_msg::Save,
                 settings_msg::ApiTokenChanged>;

// How a Save of the page went, carried back with its answer.
enum class SettingsSaveOutcome : std::uint8_t {
    // Maps to the "settings_saved" status key.
    Saved,
    CannotCreate,  // no file could be created, or the old one could not be read
    CannotWrite,   // the record could not be written
};

}  // namespace corvane
