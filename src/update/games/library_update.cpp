#include "update/games/library_update.h"

#include <fmt/format.h>

#include "chess/fen.h"
#include "games/pgn_games.h"
#include "games/played_game.h"
#include "net/service_hosts.h"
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

effect::FileDialog pgn_dialog(effect::DialogPurpose purpose, effect::DialogMode mode) {
    effect::FileDialog dialog;
    dialog.purpose = purpose;
    dialog.mode = mode;
    dialog.filters = {pgn_filter};
    return dialog;
}

}  // namespace

Task handle(App&, msg::SaveGameDialog&) {
    auto dialog = pgn_dialog(effect::DialogPurpose::SaveGame, effect::DialogMode::Save);
    dialog.default_name = "game.pgn";
    return Task::of(std::move(dialog));
}

Task handle(App& app, msg::SaveGamePathChosen& message) {
    if (!message.path) return Task::none();
    return Task::of(effect::WriteGamePgn{
        std::move(*message.path), played_game_pgn(app.display_moves, app.engine_game_color, saved_game_site), false});
}

Task handle(App&, msg::AppendGameDialog&) {
    return Task::of(pgn_dialog(effect::DialogPurpose::AppendGame, effect::DialogMode::Open));
}

Task handle(App& app, msg::AppendGamePathChosen& message) {
    if (!message.path) return Task::none();
    // The line feed keeps the new game's tags apart from a file that does
    // not end in an empty line.
    return Task::of(effect::WriteGamePgn{
        std::move(*message.path), "\n" + played_game_pgn(app.display_moves, app.engine_game_color, appended_game_site),
        true});
}

Task handle(App&, msg::OpenPgnFileDialog&) {
    return Task::of(pgn_dialog(effect::DialogPurpose::OpenPgnFile, effect::DialogMode::Open));
}

Task handle(App& app, msg::PgnFileChosen& message) {
    if (!message.path) return Task::none();
    auto text = app.env().read_file(*message.path);
    if (!text) return Task::none();
    app.library_pgn_text = std::move(*text);
    set_game_moves(app, parse_pgn_games(app.library_pgn_text));
    return Task::none();
}

Task handle(App& app, msg::LibraryPgnTextChanged& message) {
    app.library_pgn_text = std::move(message.text);
    return Task::none();
}

Task handle(App& app, msg::LoadLibraryPgnText&) { return Task::work(work::ParsePgnText{app.library_pgn_text}); }

Task handle(App& app, msg::SelectGame& message) {
    if (message.source == GameSource::Library) {
        if (message.index >= app.game_list.size()) return Task::none();
        const LibraryGame& game = app.game_list[message.index];
        app.white_name = game.white;
        app.black_name = game.black;
        app.game_result_text = game.result;
        Task task = open_library_game(app, message.index);
        app.board_mode = BoardMode::Analysis;
        app.panel_tab = PanelTab::Notation;
        return task;
    }

    // A top game of the explorer reply cached for the position on the board;
    // nothing when that reply or game is no longer there.
    const auto reply = app.explorer_cache.find(chess::to_fen(app.board));
    if (reply == app.explorer_cache.end() || message.index >= reply->second.topGames.size()) return Task::none();
    const LichessTopGame& game = reply->second.topGames[message.index];
    app.white_name = player_label(game.white, "White Player");
    app.black_name = player_label(game.black, "Black Player");
    set_status(app, "Downloading Master Game...");
    return Task::work(work::FetchMasterGame{std::string(net::kLichessHost), game.id});
}

Task handle(App& app, msg::LoadPgnDatabase&) {
    Task task = lookup_opening_by_fen(app);
    const auto& applied = app.settings_tab.applied;
    if (applied.pgn_database_path && !applied.pgn_database_path->empty())
        task.then(
            Task::work(work::LoadPgnFile{*applied.pgn_database_path, PgnFileRead::FirstGames, applied.scramble_key}));
    return task;
}

Task handle(App& app, msg::PgnLoaded& message) {
    // Every load replaces the whole library; the last answer to arrive wins.
    set_game_moves(app, std::move(message.games));
    update_opening_name(app);
    return Task::none();
}

}  // namespace corvane
