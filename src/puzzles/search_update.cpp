#include "puzzles/search_update.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "puzzles/favorites_search.h"
#include "puzzles/puzzle_loader.h"
#include "puzzles/puzzle_scan.h"
#include "puzzles/scan_failure_text.h"
#include "shell/data_folder.h"
#include "shell/settings_file.h"
#include "shell/translations.h"

namespace corvane {
namespace {

// Keeps the filters in settings.json for the next start. Only a file that
// reads as a settings record is rewritten; a missing or rejected one is left
// alone, and a failed write goes unreported (the search runs all the same).
void remember_filters(const SearchTab& tab) {
    std::ifstream in(settings_file_path(), std::ios::binary);
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !config_from_json(text).config) return;
    (void)update_settings_file([&tab](TessarollConfig& config) {
        config.last_min_rating = tab.min_rating;
        config.last_max_rating = tab.max_rating;
        config.last_min_popularity = tab.min_popularity;
        config.last_theme = tab.theme.theme;
        config.last_opening = tab.opening.opening;
        config.last_variation = Variation{tab.variation.name, tab.variation.family};
        config.last_opening_side = tab.side;
    });
}

// The CSV scan on a worker: progress reports while it runs (dropped, never
// waited for, when the runtime's queue is full), then the list.
Task csv_search(SearchTab& tab, SearchQuery query, Language language) {
    auto control = std::make_shared<ScanControl>();
    tab.scan = control;
    const std::uint64_t serial = ++tab.search_serial;
    // The location read at start-up: a new one takes effect at the next start.
    std::filesystem::path path = settings().puzzle_db_location;
    return Task::of(effect::Stream{
        "puzzle search",
        [path = std::move(path), query = std::move(query), control, serial, language](const MessageSender& out) {
            ScanOptions options;
            options.on_progress = [&out, serial](const ScanProgress& progress) {
                (void)out.try_send(msg::SearchTab{search_tab_msg::ProgressReported{serial, progress}});
            };
            ScanResult result = scan_puzzle_csv(path, query, *control, options);
            // A file that could not be read is named on the status line, in
            // place of "no puzzle found" or after a list cut short.
            auto failure = scan_failure_text(language, result);
            (void)out.send(msg::SearchFinished{std::move(result.puzzles)});
            if (failure) (void)out.send(msg::SearchTab{search_tab_msg::SearchNotice{std::move(*failure)}});
        }});
}

Task favorites_search(SearchQuery query) {
    return Task::of(effect::Stream{"favourites search", [query = std::move(query)](const MessageSender& out) {
                                       FavoritesSearchResult result = search_favorites(app_data_path("qiv.db"), query);
                                       if (result.status == FavoritesStatus::Found) {
                                           (void)out.send(msg::SearchFinished{std::move(result.puzzles)});
                                           return;
                                       }
                                       (void)out.send(msg::SearchFinished{std::nullopt});
                                       (void)out.send(msg::SearchTab{search_tab_msg::SearchNotice{
                                           std::string(favorites_status_text(result.status))}});
                                   }});
}

Task start_search(App& app) {
    SearchTab& tab = app.search_tab;
    tab.scanned = tab.total = tab.matched = 0;
    tab.searching = true;
    remember_filters(tab);
    const std::uint64_t limit = TessarollConfig::load().search_results_limit;
    SearchQuery query = tab.query(limit);
    if (tab.source == SearchSource::Favorites) return favorites_search(std::move(query));
    return csv_search(tab, std::move(query), app.language);
}

}  // namespace

Task handle(App& app, msg::SearchTab& message) {
    if (std::holds_alternative<search_tab_msg::Search>(message.message)) return start_search(app);
    if (auto* notice = std::get_if<search_tab_msg::SearchNotice>(&message.message)) {
        app.status_text = notice->text;
        return Task::none();
    }
    (void)apply_search_tab_message(app.search_tab, message.message);
    return Task::none();
}

Task handle(App& app, msg::SearchFinished& message) {
    app.selection = {};
    app.search_tab.searching = false;
    app.search_tab.scan.reset();
    if (message.puzzles) fmt::print("FOUND PUZZLES = {}\n", message.puzzles->size());
    app.board_mode = BoardMode::Puzzle;
    // The GUI thread never waits on the engine: a full queue drops the STOP.
    if (!app.engine_stopped && app.engine_sender) (void)app.engine_sender->try_send(engine_stop_command);

    if (message.puzzles && !message.puzzles->empty()) {
        app.puzzles = std::move(*message.puzzles);
        app.current_puzzle = 0;
        app.puzzle_index_text = std::string(1, '1');  // not a literal: g++ 12 warns falsely (-Wrestrict)
        return load_puzzle(app, false);
    }
    // Nothing found: the previous list and its index stay.
    app.last_move = {};
    app.puzzle_state = PuzzleState::Nothing;
    app.status_text = tr(app.language, "no_puzzle_found");
    return Task::none();
}

}  // namespace corvane
