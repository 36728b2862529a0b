#include "update/games/library_update.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "chess/fen.h"
#include "games/pgn_file.h"
#include "games/pgn_game_splitter.h"
#include "games/pgn_games.h"
#include "games/played_game.h"
#include "base/service_hosts.h"
#include "settings/translations.h"
#include "text/text_split.h"
#include "text/utf8.h"
#include "update/board/game_loading.h"
#include "update/board/opening_names.h"
#include "update/board/status_line.h"
#include "update/games/game_replay.h"

namespace corvane {

namespace {

// "Name (2750)", the name alone without a rating, `missing` without a player.
std::string player_label(const std::optional<LichessPlayer>& player, std::string_view missing) {
    if (!player) return std::string(missing);
    if (!player->rating) return player->name;
    return fmt::format("{} ({})", player->name, *player->rating);
}

const effect::FileFilter pgn_filter{"pgn", {"pgn"}};

effect::FileDialog pgn_dialog(Message answer, effect::DialogMode mode) {
    effect::FileDialog dialog;
    dialog.answer = std::move(answer);
    dialog.mode = mode;
    dialog.filters = {pgn_filter};
    return dialog;
}

// The last component of a path, as the window names a file.
std::string file_name(std::string_view path) {
    return valid_utf8(path_file_name(path));
}

// Which games were left out for their FEN tag, in the window's language.
std::string fen_faults_notice(const App& app, const PgnFenFaults& faults) {
    return status_line_text(app.locale.translations, app.locale.language, {fen_faults_status(faults)});
}

// Which games were cut short at the bound of one game's text.
StatusPiece cut_games_status(const PgnCutGames& cut) {
    const std::string size = std::to_string(pgn_game_text_bound >> 20);
    if (cut.count == 1) return status_key("library_game_cut", {{"game", std::to_string(cut.first)}, {"size", size}});
    return status_key("library_game_cut_many",
                      {{"count", std::to_string(cut.count)}, {"game", std::to_string(cut.first)}, {"size", size}});
}

// What a load that kept games left out or cut short; empty when nothing.
std::string load_faults_notice(const App& app, const msg::PgnLoaded& loaded) {
    std::vector<StatusPiece> pieces;
    if (loaded.fen_faults.count > 0) pieces.push_back(fen_faults_status(loaded.fen_faults));
    if (loaded.cut_games.count > 0) {
        if (!pieces.empty()) pieces.push_back(status_literal(" "));
        pieces.push_back(cut_games_status(loaded.cut_games));
    }
    if (pieces.empty()) return {};
    return status_line_text(app.locale.translations, app.locale.language, pieces);
}

}  // namespace

Task handle(App&, msg::SaveGameDialog&) {
    auto dialog = pgn_dialog(msg::SaveGamePathChosen{}, effect::DialogMode::Save);
    dialog.default_name = "game.pgn";
    return Task::of(std::move(dialog));
}

Task handle(App& app, msg::SaveGamePathChosen& message) {
    if (!message.path) return Task::none();
    return Task::of(effect::WriteGamePgn{
        std::move(*message.path),
        played_game_pgn(app.game.whole_line().positions, app.engine_game_color, saved_game_site), false});
}

Task handle(App&, msg::AppendGameDialog&) {
    auto dialog = pgn_dialog(msg::AppendGamePathChosen{}, effect::DialogMode::Open);
    dialog.title = "Select PGN file to append game";
    return Task::of(std::move(dialog));
}

Task handle(App& app, msg::AppendGamePathChosen& message) {
    if (!message.path) return Task::none();
    // The line feed keeps the new game's tags apart from a file that does
    // not end in an empty line.
    return Task::of(effect::WriteGamePgn{
        std::move(*message.path),
        "\n" + played_game_pgn(app.game.whole_line().positions, app.engine_game_color, appended_game_site), true});
}

Task handle(App&, msg::OpenPgnFileDialog&) {
    return Task::of(pgn_dialog(msg::PgnFileChosen{}, effect::DialogMode::Open));
}

// The file is read on a worker, up to the games kept; the library changes
// when its games arrive.
Task handle(App& app, msg::PgnFileChosen& message) {
    if (!message.path) return Task::none();
    return Task::work(work::LoadPgnFile{std::move(*message.path), PgnFileRead::Whole,
                                        app.settings_tab.applied.scramble_key, app.library.library_loads.issue()});
}

Task handle(App& app, msg::LibraryPgnTextChanged& message) {
    app.library.library_pgn_text = std::move(message.text);
    return Task::none();
}

Task handle(App& app, msg::LoadLibraryPgnText&) {
    // An empty box would only empty the library.
    if (trim(app.library.library_pgn_text).empty()) {
        app.notice.fail("library", tr(app.locale.translations, app.locale.language, "library_paste_first"));
        return Task::none();
    }
    return Task::work(work::ParsePgnText{app.library.library_pgn_text, {}, app.library.library_loads.issue()});
}

Task handle(App& app, msg::SelectGame& message) {
    if (message.source == GameSource::Library) {
        if (message.index >= app.library.game_list.size()) return Task::none();
        const LibraryGame& game = app.library.game_list[message.index];
        app.game.white_name = game.white;
        app.game.black_name = game.black;
        app.game.game_result_text = game.result;
        Task task = open_library_game(app, message.index);
        app.board_mode = BoardMode::Analysis;
        app.view.panel_tab = PanelTab::Notation;
        return task;
    }

    // A top game of the explorer reply cached for the position on the board;
    // nothing when that reply or game is no longer there.
    const auto reply = app.explorer.explorer_cache.find(chess::to_fen(app.game.board));
    if (reply == app.explorer.explorer_cache.end() || message.index >= reply->second.topGames.size())
        return Task::none();
    // The player bars change with the board, once the game has arrived. A
    // download still running is for a game no longer wanted: the new one
    // takes its place (and its slot, which stops it).
    const LichessTopGame& game = reply->second.topGames[message.index];
    set_status(app, std::string(master_game_downloading_text));
    const LatestRequest::Ticket request = app.library.master_games.issue();
    return Task::work(work::FetchMasterGame{std::string(net::kLichessHost), game.id,
                                            player_label(game.white, "White Player"),
                                            player_label(game.black, "Black Player"), request});
}

Task handle(App& app, msg::LoadPgnDatabase&) {
    Task task = lookup_opening_by_fen(app);
    const auto& applied = app.settings_tab.applied;
    if (applied.pgn_database_path && !applied.pgn_database_path->empty())
        task.then(Task::work(work::LoadPgnFile{*applied.pgn_database_path, PgnFileRead::FirstGames,
                                               applied.scramble_key, app.library.library_loads.issue()}));
    return task;
}

Task handle(App& app, msg::PgnLoaded& message) {
    // Only the load asked for last may change the library: an older one that
    // answers late (a slow file opened first, the configured database at
    // start) was replaced by the user's later choice.
    if (!app.library.library_loads.is_current(message.request)) return Task::none();
    app.library.library_loads.close();
    // A load that found nothing keeps the library there is and says why.
    if (message.games.empty()) {
        const std::string name = file_name(message.source);
        if (message.not_a_file)
            app.notice.fail("library",
                            tr(app.locale.translations, app.locale.language, "library_not_a_file") + " " + name);
        else if (message.fen_faults.count > 0)
            app.notice.fail("library", fen_faults_notice(app, message.fen_faults));
        else if (!message.readable)
            app.notice.fail("library",
                            tr(app.locale.translations, app.locale.language, "library_unreadable") + " " + name);
        else if (message.source.empty())
            app.notice.fail("library", tr(app.locale.translations, app.locale.language, "library_no_pasted_games"));
        else
            app.notice.fail("library",
                            tr(app.locale.translations, app.locale.language, "library_no_games") + " " + name);
        return Task::none();
    }
    // Every load replaces the whole library.
    if (message.listed.size() == message.games.size())
        set_game_moves(app, std::move(message.games), std::move(message.listed));
    else
        set_game_moves(app, std::move(message.games));
    app.notice.succeeded("library");
    if (std::string faults = load_faults_notice(app, message); !faults.empty())
        app.notice.fail("library", std::move(faults));
    app.library.library_source = std::move(message.source);
    app.library.library_more_games = message.more;
    update_opening_name(app);
    // That emptied the table; a shown explorer fills it again (from its
    // cache when it holds the position).
    if (app.explorer.explorer_shown) return explorer_follow_up(app);
    return Task::none();
}

}  // namespace corvane
