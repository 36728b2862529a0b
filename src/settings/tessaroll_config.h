#pragma once
// The settings record and its JSON form, settings.json.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_enums.h"
#include "settings/variations.h"

namespace corvane {

class SecretStore;

// Default key of the byte scrambler that hides the built-in opening table and
// the fetched ChessCom*.dat files from casual reading. It is obfuscation only,
// not a protection of any kind. Always 15 bytes.
inline constexpr std::string_view kDefaultScrambleKey = "corvane rookery";
inline constexpr std::size_t kScrambleKeyLength = 15;

// The path of the puzzle CSV in `data_folder`, as text (invalid UTF-8 bytes
// replaced); empty when there is no data folder.
[[nodiscard]] std::string default_puzzle_db_location(const std::filesystem::path& data_folder);

// All of the program's configuration. A default-constructed record holds the
// defaults but for the puzzle file's place, which only the data folder gives
// (`defaults`): building one reads nothing.
struct TessarollConfig {
    std::optional<std::string> engine_path{};
    std::optional<std::string> pgn_database_path{};
    std::string engine_limit = "depth 40";
    float window_width = 1010.0f;
    float window_height = 680.0f;
    bool maximized = false;
    std::string puzzle_db_location{};
    PieceTheme piece_theme = PieceTheme::Cburnett;
    std::uint64_t search_results_limit = 5000;
    bool play_sound = true;
    bool auto_load_next = true;
    bool flip_board = false;
    bool show_coordinates = false;
    BoardTheme board_theme = BoardTheme::Blue;
    Language lang = Language::English;
    std::int32_t export_pgs = 50;
    std::int32_t last_min_rating = 0;
    std::int32_t last_max_rating = 4500;
    std::int32_t last_min_popularity = 0;
    PuzzleTheme last_theme = PuzzleTheme::All;
    OpeningFilter last_opening = OpeningFilter::Any;
    Variation last_variation{};
    std::optional<OpeningSide> last_opening_side = OpeningSide::Any;  // empty: none (null in the file)
    std::optional<std::string> trainer_book_path{};
    // A secret: never print or log it. Kept in the desktop secret service when
    // one answers (the file then holds ""), else in the owner-only file.
    std::string lichess_api_token{};
    std::string scramble_key{kDefaultScrambleKey};

    // The record of defaults, the puzzle file in `data_folder`.
    [[nodiscard]] static TessarollConfig defaults(const std::filesystem::path& data_folder);

    // A fresh read of settings.json; never fails. A missing file is created
    // with the defaults; a file that cannot be read or is rejected gives the
    // defaults, and a rejected file is copied aside once as
    // settings.json.rejected and left in place (load_settings_file tells why).
    // An empty token in the file is filled from the secret store.
    [[nodiscard]] static TessarollConfig load();
    [[nodiscard]] static TessarollConfig load(SecretStore& secrets);

    friend bool operator==(const TessarollConfig&, const TessarollConfig&) = default;
};

// The outcome of reading a settings text: the record, or why it was rejected.
// The reason names keys and positions but never quotes a value.
struct ConfigReadResult {
    std::optional<TessarollConfig> config;
    std::string error;
};

// Reads one record. Keys may come in any order and unknown keys are skipped;
// the text is rejected for bad JSON, a key given twice, a missing required key,
// a value of the wrong type or range, an enum name not in its list (case
// matters), a scramble key that is not 15 bytes, or anything but whitespace
// after the closing brace. A non-finite window size reads as its default.
[[nodiscard]] ConfigReadResult config_from_json(std::string_view text);

// The record as the settings file text: all keys in their fixed order, two
// spaces per level, null for none, floats in shortest round-trip form with a
// fraction (a non-finite size is written as its default), no final line break.
// The token is written as it is in `config`.
[[nodiscard]] std::string config_to_json(const TessarollConfig& config);

}  // namespace corvane
