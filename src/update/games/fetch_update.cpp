#include "update/games/fetch_update.h"

#include <fmt/format.h>

#include "base/service_hosts.h"
#include "games/fetched_game_files.h"
#include "puzzles/translated_text.h"
#include "settings/translations.h"

namespace corvane {

namespace {

// Why a Lichess fetch brought nothing, in the interface language.
std::string lichess_failure_text(const App& app, DownloadFailure failure) {
    const char* key = "lichess_fetch_no_connection";
    switch (failure) {
    case DownloadFailure::TimedOut: key = "lichess_fetch_timed_out"; break;
    case DownloadFailure::NotFound: key = "lichess_fetch_not_found"; break;
    case DownloadFailure::ServerError: key = "lichess_fetch_server_error"; break;
    case DownloadFailure::NoGames: key = "lichess_fetch_no_games"; break;
    case DownloadFailure::NoConnection: break;
    }
    return tr(app.locale.translations, app.locale.language, key);
}

bool is_blank(const std::string& text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

// A fetched text becomes the game library and its file the configured PGN
// database: in the applied record at once (so a later reload does not read
// it again), on the settings page and in settings.json.
Task load_fetched_games(App& app, std::string text, std::string_view file_name) {
    // Without a data folder the games are shown but kept nowhere.
    const std::string path = app.data_folder.empty() ? std::string() : app.data_folder + "/" + std::string(file_name);
    app.library.library_pgn_text = text;
    app.settings_tab.pgn_path = path;
    app.settings_tab.applied.pgn_database_path = path;
    app.view.panel_tab = PanelTab::Explorer;
    SettingsChange change;
    change.pgn_database_path = path;
    Task task = Task::of(effect::WriteSettings{std::move(change)});
    task.then(Task::work(work::ParsePgnText{std::move(text), path, app.library.library_loads.issue()}));
    return task;
}

// The Chess.com form's status after a fetch: loaded or failed, then why games may be missing (a reply refused
// for its nesting, older months left unread), in the current language.
std::string chesscom_fetched_status(const App& app, bool loaded, const ChessComFetchNotes& notes) {
    const Translations& translations = app.locale.translations;
    const Language language = app.locale.language;
    std::string status = tr(translations, language, loaded ? "chesscom_games_loaded" : "chesscom_fetch_failed");
    const auto add = [&status](std::string text) { status += ' ' + std::move(text); };
    if (notes.list_too_deep) add(tr(translations, language, "chesscom_list_too_deep"));
    if (notes.months_too_deep > 0)
        add(tr_with(translations, language, "chesscom_months_too_deep",
                    {{"count", std::to_string(notes.months_too_deep)}}));
    if (notes.months_left_out > 0 && notes.months_listed > notes.months_left_out)
        add(tr_with(translations, language, "chesscom_newest_months_only",
                    {{"read", std::to_string(notes.months_listed - notes.months_left_out)},
                     {"listed", std::to_string(notes.months_listed)}}));
    return status;
}

}  // namespace

Task handle(App& app, msg::LichessUserChanged& message) {
    app.fetchers.lichess_fetch_user = std::move(message.text);
    return Task::none();
}

Task handle(App& app, msg::SetLichessColor& message) {
    app.fetchers.lichess_fetch_color = message.color;
    return Task::none();
}

Task handle(App& app, msg::FetchLichessGames&) {
    if (is_blank(app.fetchers.lichess_fetch_user)) {
        app.fetchers.lichess_fetch_status = "Please enter a Lichess username.";
        return Task::none();
    }
    app.fetchers.lichess_fetching = true;
    app.fetchers.lichess_fetch_status =
        fmt::format("Fetching last 1000 games for {}...", app.fetchers.lichess_fetch_user);
    return Task::work(work::FetchLichessGames{std::string(net::kLichessHost), app.fetchers.lichess_fetch_user,
                                              app.fetchers.lichess_fetch_color == 0 ? "white" : "black"});
}

Task handle(App& app, msg::LichessGamesFetched& message) {
    if (!app.fetchers.lichess_fetching) return Task::none();  // cancelled: the user no longer waits for it
    app.fetchers.lichess_fetching = false;
    if (!message.pgn) {
        app.fetchers.lichess_fetch_status = lichess_failure_text(app, message.failure);
        return Task::none();
    }
    app.fetchers.lichess_fetch_status = "Games fetched successfully! Loading into PGN...";
    return load_fetched_games(app, std::move(*message.pgn), lichess_games_file(app.fetchers.lichess_fetch_color));
}

Task handle(App& app, msg::ChessComUserChanged& message) {
    app.fetchers.chesscom_fetch_user = std::move(message.text);
    return Task::none();
}

Task handle(App& app, msg::FetchChessComGames&) {
    if (is_blank(app.fetchers.chesscom_fetch_user)) {
        app.fetchers.chesscom_fetch_status = "Please enter a Chess.com username.";
        return Task::none();
    }
    app.fetchers.chesscom_fetching = true;
    // The file is scrambled with the key the PGN loader reads it with.
    return Task::work(work::FetchChessComGames{std::string(net::kChessComHost), app.fetchers.chesscom_fetch_user,
                                               app.fetchers.chesscom_fetch_color,
                                               app.settings_tab.applied.scramble_key});
}

Task handle(App& app, msg::ChessComGamesFetched& message) {
    if (!app.fetchers.chesscom_fetching) return Task::none();  // cancelled: the user no longer waits for it
    app.fetchers.chesscom_fetching = false;
    app.fetchers.chesscom_fetch_status = chesscom_fetched_status(app, message.pgn.has_value(), message.notes);
    if (!message.pgn) return Task::none();
    return load_fetched_games(app, std::move(*message.pgn), chesscom_games_file(app.fetchers.chesscom_fetch_color));
}

Task handle(App& app, msg::CancelGamesFetch& message) {
    const bool lichess = message.site == msg::FetchSite::Lichess;
    bool& fetching = lichess ? app.fetchers.lichess_fetching : app.fetchers.chesscom_fetching;
    if (!fetching) return Task::none();
    fetching = false;
    (lichess ? app.fetchers.lichess_fetch_status : app.fetchers.chesscom_fetch_status) = "Fetch cancelled.";
    return Task::of(effect::CancelWork{std::string(lichess ? work::lichess_games_slot : work::chesscom_games_slot)});
}

Task handle(App& app, msg::SetChessComColor& message) {
    app.fetchers.chesscom_fetch_color = message.color;
    return Task::none();
}

}  // namespace corvane
