/*
 * Chooses the puzzle-database prompt's translated texts from the download state: the button's key
 * by phase, and a progress sentence with the stream's percentage filled in.
 */
#include "views/puzzle_db_prompt_texts.h"

#include <algorithm>

#include "puzzles/translated_text.h"
#include "settings/translations.h"

namespace corvane {

std::string puzzle_db_button_text(const App& app) {
    const PuzzleDatabaseState& db = app.puzzle_db;
    const char* key = "download_btn";
    // Downloading takes precedence over the error flag, and while downloading, unpacking picks its
    // own key.
    if (db.puzzle_db_downloading)
        key = db.puzzle_db_unpacking ? "puzzle_db_unpacking" : "downloading";
    else if (db.puzzle_db_download_error)
        key = "puzzle_db_retry";
    return tr(app.locale.translations, app.locale.language, key);
}

std::string puzzle_db_progress_line(const App& app) {
    const PuzzleDatabaseState& db = app.puzzle_db;
    // The stream's figure keeps the blank it leads with; the sentence places it.
    const std::string& text = db.puzzle_db_progress_text;
    // Leading blanks are cut. For an all-blank text, find_first_not_of gives npos, which min
    // clamps to the size; the percent is then empty and so is the line.
    const std::string percent = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    if (percent.empty()) return {};
    return tr_with(app.locale.translations, app.locale.language,
                   db.puzzle_db_unpacking ? "puzzle_db_unpacked_share" : "puzzle_db_downloaded_share",
                   {{"percent", percent}});
}

}  // namespace corvane
