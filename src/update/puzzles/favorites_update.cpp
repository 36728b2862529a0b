#include "update/puzzles/favorites_update.h"

#include <string>
#include <string_view>

#include "puzzles/favorites_problem.h"
#include "settings/translations.h"

namespace corvane {

Task handle(App& app, msg::ToggleFavorite&) {
    if (app.puzzle.current_puzzle >= app.puzzle.puzzles.size()) return Task::none();  // no puzzle, nothing to mark
    return Task::work(work::ToggleFavorite{app.puzzle.puzzles[app.puzzle.current_puzzle]});
}

Task handle(App& app, msg::FavoritesLoaded& message) {
    app.puzzle.favorite_ids = std::move(message.ids);
    if (app.puzzle.current_puzzle < app.puzzle.puzzles.size())
        app.puzzle.current_puzzle_is_favourite =
            app.puzzle.favorite_ids.count(app.puzzle.puzzles[app.puzzle.current_puzzle].puzzle_id) > 0;
    if (!message.error) return Task::none();
    // Without the list every star shows empty: the window says why.
    app.notice.fail("favorites", *message.error);
    return Task::of(effect::PrintLine{*message.error, true});
}

Task handle(App& app, msg::FavoriteToggled& message) {
    constexpr std::string_view subject = "favorites";
    if (message.error) {
        // Nothing was written, and what the file holds is not known: the star
        // stays as the user saw it, and the window says why in their words.
        const std::string file = app.data_folder.empty() ? std::string("qiv.db") : app.data_folder + "/qiv.db";
        app.notice.fail(std::string(subject),
                        tr(app.locale.translations, app.locale.language, "favorite_not_saved") + " " +
                            favorites_problem_text(app.locale.translations, app.locale.language, message.problem,
                                                   file, *message.error));
        return Task::of(effect::PrintLine{*message.error, true});
    }
    // `favorite` is what the table holds now.
    if (message.favorite)
        app.puzzle.favorite_ids.insert(message.puzzle_id);
    else
        app.puzzle.favorite_ids.erase(message.puzzle_id);
    // The puzzle may have changed while the database was written.
    if (app.puzzle.current_puzzle < app.puzzle.puzzles.size() &&
        app.puzzle.puzzles[app.puzzle.current_puzzle].puzzle_id == message.puzzle_id)
        app.puzzle.current_puzzle_is_favourite = message.favorite;
    app.notice.succeeded(subject);
    return Task::none();
}

}  // namespace corvane
