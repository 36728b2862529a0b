#include "update/puzzles/favorites_update.h"

#include "settings/translations.h"

namespace corvane {

Task handle(App& app, msg::ToggleFavorite&) {
    if (app.current_puzzle >= app.puzzles.size()) return Task::none();  // no puzzle, nothing to mark
    return Task::work(work::ToggleFavorite{app.puzzles[app.current_puzzle]});
}

Task handle(App& app, msg::FavoriteToggled& message) {
    // The puzzle may have changed while the database was written.
    if (app.current_puzzle < app.puzzles.size() && app.puzzles[app.current_puzzle].puzzle_id == message.puzzle_id)
        app.current_puzzle_is_favourite = message.favorite;
    if (!message.error) return Task::none();
    // Said in the window too: a favourite that silently did not stick is lost work.
    app.notice_text = tr(app.language, "favorite_not_changed") + " " + *message.error;
    return Task::of(effect::PrintLine{*message.error, true});
}

}  // namespace corvane
