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
    // The star not changing is easy to miss: the window says why.
    constexpr std::string_view subject = "favorites";
    if (!message.error) {
        app.notice.succeeded(subject);
        return Task::none();
    }
    app.notice.fail(std::string(subject), tr(app.language, "favorite_not_saved") + " " + *message.error);
    return Task::of(effect::PrintLine{*message.error, true});
}

}  // namespace corvane
