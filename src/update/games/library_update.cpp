#include "update/games/library_update.h"

#include "games/pgn_games.h"
#include "games/played_game.h"
#include "update/board/game_loading.h"
#include "update/board/opening_names.h"

namespace corvane {

namespace {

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

// Opening a library game for replay is built with game replay; until then
// a selection changes nothing.
Task handle(App&, msg::SelectGame&) { return Task::none(); }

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
