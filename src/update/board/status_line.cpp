/*
 * Builds the status text from its pieces: keyed pieces are translated and have their variables
 * filled, and literal pieces pass through as they are. Each setter stores the pieces and
 * recomputes the text from all of them.
 */
#include "update/board/status_line.h"

#include "puzzles/translated_text.h"
#include "settings/translations.h"

namespace corvane {

std::string status_line_text(const Translations& translations, Language language,
                             const std::vector<StatusPiece>& pieces) {
    std::string text;
    for (const StatusPiece& piece : pieces) {
        if (!piece.translated) {
            text += piece.text;
            continue;
        }
        // The key is translated first, and the variables are then filled into the translated text.
        text += fill_variables(tr(translations, language, piece.text), piece.variables);
    }
    return text;
}

void set_translated_status(App& app, std::vector<StatusPiece> pieces) {
    app.status.status_pieces = std::move(pieces);
    app.status.status_text = status_line_text(app.locale.translations, app.locale.language, app.status.status_pieces);
    app.puzzle.best_move_hidden = false;
}

void append_status(App& app, StatusPiece piece) {
    // A plain status becomes the first piece, so the whole line keeps together.
    if (app.status.status_pieces.empty()) app.status.status_pieces.push_back(status_literal(app.status.status_text));
    app.status.status_pieces.push_back(std::move(piece));
    app.status.status_text = status_line_text(app.locale.translations, app.locale.language, app.status.status_pieces);
}

void refresh_status_language(App& app) {
    // With no pieces the status is plain text, which has nothing to translate, so the shown text
    // stays as it is.
    if (app.status.status_pieces.empty()) return;
    app.status.status_text = status_line_text(app.locale.translations, app.locale.language, app.status.status_pieces);
}

}  // namespace corvane
