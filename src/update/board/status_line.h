#pragma once
// The status line under the board. A wrong puzzle move hides the best-move
// arrow for as long as its status stands, so every new status ends that.
// A translated status keeps its pieces (`status_pieces`), so a change of
// language shows it in the new language at once.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app.h"

namespace corvane {

// A piece of a status: the translation of `key` with its variables filled in.
[[nodiscard]] inline StatusPiece status_key(std::string key, StatusVariables variables = {}) {
    return StatusPiece{std::move(key), true, std::move(variables)};
}

// A piece of a status shown as it is, in whatever language: a puzzle id, a path.
[[nodiscard]] inline StatusPiece status_literal(std::string text) { return StatusPiece{std::move(text), false, {}}; }

// The text of `pieces` in `language`.
[[nodiscard]] std::string status_line_text(const Translations& translations, Language language,
                                           const std::vector<StatusPiece>& pieces);

// The status while a master game downloads.
inline constexpr std::string_view master_game_downloading_text = "Downloading Master Game...";

// Shows `text` as the status and ends what belonged to the old one.
inline void set_status(App& app, std::string text) {
    app.status.status_text = std::move(text);
    app.status.status_pieces.clear();
    app.puzzle.best_move_hidden = false;
}

// Shows the status made of `pieces` in the current language and ends what
// belonged to the old one.
void set_translated_status(App& app, std::vector<StatusPiece> pieces);

// Adds `piece` to the end of the status shown.
void append_status(App& app, StatusPiece piece);

// Shows a translated status again in the current language and translations
// (after a language change or a newly loaded language); a plain text stays.
void refresh_status_language(App& app);

}  // namespace corvane
