/*
 * Starts puzzle searches from the search tab and takes in their results. Each search takes a
 * ticket from tab.searches, so only the latest one's result is used. It first writes the filters
 * to settings, then runs a favourites search or a database scan. A result switches the board to
 * puzzle mode, stops the engine and loads the found list or reports none.
 */
#include "update/puzzles/search_update.h"

#include <fmt/core.h>

#include <string>

#include "settings/translations.h"
#include "update/board/engine_control.h"
#include "update/board/puzzle_loader.h"
#include "update/board/status_line.h"

namespace corvane {
namespace {

// Keeps the filters in settings.json for the next start.
SettingsChange remembered_filters(const SearchTab& tab) {
    SettingsChange change;
    change.last_min_rating = tab.min_rating;
    change.last_max_rating = tab.max_rating;
    change.last_min_popularity = tab.min_popularity;
    change.last_theme = tab.theme.theme;
    change.last_opening = tab.opening.opening;
    change.last_variation = Variation{tab.variation.name, tab.variation.family};
    change.last_opening_side = tab.side;
    return change;
}

Task start_search(App& app) {
    SearchTab& tab = app.search_tab;
    // The progress counters restart at zero for each search.
    tab.scanned = tab.total = tab.matched = 0;
    tab.searching = true;
    const LatestRequest::Ticket serial = tab.searches.issue();
    // Settings are written before the search work starts, as the first step of the chained task.
    Task task = Task::of(effect::WriteSettings{remembered_filters(tab)});
    SearchQuery query = tab.query(app.settings_tab.applied.search_results_limit);
    // The query's result limit comes from the applied settings, not from values still being edited
    // on the settings page.
    if (tab.source == SearchSource::Favorites)
        return task.then(Task::work(work::SearchFavorites{std::move(query), serial}));
    // The location read at start-up: a new one takes effect at the next start.
    return task.then(Task::work(work::ScanPuzzles{app.puzzle_db.puzzle_db_path, std::move(query), serial,
                                                  app.locale.language, app.locale.translations}));
}

}  // namespace

Task handle(App& app, msg::SearchTab& message) {
    if (std::holds_alternative<search_tab_msg::Search>(message.message)) return start_search(app);
    if (auto* notice = std::get_if<search_tab_msg::SearchNotice>(&message.message)) {
        set_status(app, notice->text);
        return Task::none();
    }
    (void)apply_search_tab_message(app.search_tab, message.message);
    return Task::none();
}

Task handle(App& app, msg::SearchFinished& message) {
    // A newer search was started meanwhile: its result is the one that counts.
    if (!app.search_tab.searches.is_current(message.search_serial)) return Task::none();
    app.marks.selection = {};
    app.search_tab.searching = false;
    Task task;
    // The count is printed only when a list came back, even an empty one.
    if (message.puzzles) task = Task::print(fmt::format("FOUND PUZZLES = {}", message.puzzles->size()));
    app.board_mode = BoardMode::Puzzle;
    // Whatever the outcome, the board enters puzzle mode and the engine is stopped before anything
    // is loaded.
    task.then(send_to_engine(app, engine_stop_command));

    if (message.puzzles && !message.puzzles->empty())
        return task.then(load_puzzle_list(app, std::move(*message.puzzles)));
    // Nothing found: the previous list and its index stay.
    app.marks.last_move = {};
    // With no list shown the puzzle state becomes Nothing, which also makes ShowHint give no hint.
    app.puzzle.puzzle_state = PuzzleState::Nothing;
    set_translated_status(app, {status_key("no_puzzle_found")});
    return task;
}

}  // namespace corvane
