#include "update/openings/explorer_update.h"

#include <fmt/format.h>

#include <algorithm>

#include "chess/fen.h"
#include "chess/types.h"
#include "chess/uci_move.h"
#include "games/pgn_games.h"
#include "base/service_hosts.h"
#include "settings/translations.h"
#include "text/win_draw_loss.h"
#include "update/board/opening_names.h"
#include "update/board/reference_stats.h"
#include "update/board/status_line.h"
#include "update/games/game_replay.h"

namespace corvane {

namespace {

// The explorer writes castling as the king moving onto its own rook.
Square castling_as_king_step(Square from, Square to) {
    constexpr Square e1 = 4, e8 = 60;
    if (from == e1 && to == 0) return 2;
    if (from == e1 && to == 7) return 6;
    if (from == e8 && to == 56) return 58;
    if (from == e8 && to == 63) return 62;
    return to;
}

std::optional<std::pair<Square, Square>> move_squares(const Position& board, std::string_view uci) {
    const auto move = chess::decode_uci(uci);
    if (!move) return std::nullopt;
    const Square to =
        board.kind_at(move->from) == chess::PieceKind::King ? castling_as_king_step(move->from, move->to) : move->to;
    return std::pair<Square, Square>{move->from, to};
}

std::string master_game_line(const LichessTopGame& game) {
    const std::string white = game.white ? game.white->name : "Unknown";
    const std::string black = game.black ? game.black->name : "Unknown";
    const char* result = game.winner == "white" ? "1-0" : game.winner == "black" ? "0-1" : "1/2-1/2";
    // A game the reply gives no year for shows none, not "[0]".
    if (!game.year) return fmt::format("🌍 MASTER: {} vs {} ({})", white, black, result);
    return fmt::format("🌍 MASTER: {} vs {} ({}) [{}]", white, black, result, *game.year);
}

// Moves the walk on through what the cache holds; the request for the next
// position it lacks, or nothing once the walk is done (and dropped).
Task continue_masters_book(App& app, MastersBookWalk& walk) {
    const std::uint64_t id = walk.id;
    if (auto fen = advance_masters_book_walk(walk, app.explorer.explorer_cache))
        return Task::work(work::BuildMastersBook{std::string(net::kLichessExplorerHost), std::move(*fen), id});
    std::erase_if(app.explorer.masters_book_walks, [id](const MastersBookWalk& w) { return w.id == id; });
    return Task::none();
}

std::string master_game_failure_key(DownloadFailure failure) {
    switch (failure) {
    case DownloadFailure::TimedOut: return "master_game_timed_out";
    case DownloadFailure::NotFound: return "master_game_not_found";
    case DownloadFailure::ServerError: return "master_game_server_error";
    case DownloadFailure::NoGames: return "master_game_no_game";
    case DownloadFailure::NoConnection: break;
    }
    return "master_game_no_connection";
}

// Keeps the reply; true when the cache did not hold it already (a new or
// changed entry, the only kind the file needs to learn of).
bool cache_reply(App& app, const std::string& fen, const LichessBookResponse& reply) {
    auto& cache = app.explorer.explorer_cache;
    if (const auto held = cache.find(fen); held != cache.end()) {
        if (held->second == reply) return false;
        held->second = reply;
        return true;
    }
    cache.emplace(fen, reply);
    return true;
}

// Why the cache file was not used, or what of it was left out; empty when
// it read whole (or there was none). A path comes last or before a reason in
// brackets, where the notice line shortens it and leaves the counts whole.
std::string cache_file_notice(const App& app, const msg::ExplorerCacheLoaded& loaded) {
    const auto text = [&](std::string_view key) { return tr(app.locale.translations, app.locale.language, key); };
    if (!loaded.unused_reason.empty()) {
        if (!loaded.kept_as.empty())
            return text("explorer_cache_set_aside") + " " + loaded.kept_as + " (" + loaded.unused_reason + ")";
        return text("explorer_cache_untouchable") + " " + loaded.path + " (" + loaded.unused_reason + ")";
    }
    if (loaded.skipped == 0 && !loaded.cut) return {};
    std::string notice;
    if (loaded.cut) notice = text("explorer_cache_cut") + " " + std::to_string(loaded.cache.size()) + ". ";
    if (loaded.skipped > 0) notice += text("explorer_cache_skipped") + " " + std::to_string(loaded.skipped) + ". ";
    return notice + text("explorer_cache_original_kept") + " " + loaded.kept_as;
}

bool computers_turn_in_vs_pgn(const App& app) {
    return app.board_mode == BoardMode::VsPgn && app.player_side != PlayerSide::BothSides &&
           app.game.board.side_to_move() != app.engine_game_color;
}

}  // namespace

void show_explorer_reply(App& app, const LichessBookResponse& reply) {
    if (reply.opening) app.openings.opening_name_text = reply.opening->name;
    app.reference.reference_move_rows.clear();
    app.reference.reference_next_squares.clear();
    app.reference.reference_game_lines.clear();
    for (const LichessBookMove& move : reply.moves) {
        // Saturating: counts come from outside and must not wrap to a small total.
        std::uint64_t games = move.white;
        for (const std::uint64_t more : {move.draws, move.black})
            games = more > UINT64_MAX - games ? UINT64_MAX : games + more;
        if (games != 0)
            app.reference.reference_move_rows.push_back(
                {move.san, games, win_draw_loss_text(move.white, move.draws, move.black, games)});
        if (const auto squares = move_squares(app.game.board, move.uci)) {
            auto& targets = app.reference.reference_next_squares;
            if (std::find(targets.begin(), targets.end(), *squares) == targets.end()) targets.push_back(*squares);
        }
    }
    for (std::size_t i = 0; i < reply.topGames.size(); ++i)
        app.reference.reference_game_lines.push_back(
            {master_game_line(reply.topGames[i]), GameSource::ExplorerTopGame, i});
    if (!app.reference.reference_move_rows.empty())
        app.reference.reference_top_move = app.reference.reference_move_rows.front().san;
}

Task handle(App& app, msg::RequestExplorer&) {
    if (app.board_mode != BoardMode::Analysis && app.board_mode != BoardMode::VsPgn) return Task::none();
    std::string fen = chess::to_fen(app.game.board);
    if (const auto cached = app.explorer.explorer_cache.find(fen); cached != app.explorer.explorer_cache.end())
        return Task::deferred(msg::ExplorerLoaded{std::move(fen), cached->second});
    // The file may hold it: asked again once it is read.
    if (app.explorer.cache_loading) return Task::none();
    return Task::work(work::QueryExplorer{std::string(net::kLichessExplorerHost), std::move(fen)});
}

Task handle(App& app, msg::ExplorerLoaded& message) {
    const std::string fen = chess::to_fen(app.game.board);
    if (fen != message.fen) {
        // The board has moved on: keep the reply for when the position comes
        // back, and in the file like every reply kept.
        if (message.response && cache_reply(app, message.fen, *message.response))
            return Task::of(effect::WriteExplorerCache{message.fen, std::move(*message.response)});
        return Task::none();
    }
    Task task;
    if (message.response) {
        // A reply shown from the cache changes nothing the file holds.
        if (cache_reply(app, fen, *message.response))
            task.then(Task::of(effect::WriteExplorerCache{fen, *message.response}));
        app.explorer.masters_book_walks.push_back(
            start_masters_book_walk(++app.explorer.masters_book_walks_started, fen));
        task.then(continue_masters_book(app, app.explorer.masters_book_walks.back()));
        show_explorer_reply(app, *message.response);
    } else {
        reference_db_stats(app);
    }
    if (computers_turn_in_vs_pgn(app)) task.then(check_and_make_pgn_move(app));
    return task;
}

Task handle(App& app, msg::ExplorerCacheLoaded& message) {
    // A notice of its own; one that stands is shown first and this one after it.
    if (std::string text = cache_file_notice(app, message); !text.empty())
        app.notice.fail_after("megadatabase.json", std::move(text));
    // Replies that arrived while the file was read are newer than its own.
    for (auto& [fen, reply] : app.explorer.explorer_cache) message.cache.insert_or_assign(fen, std::move(reply));
    app.explorer.explorer_cache = std::move(message.cache);
    app.explorer.cache_loading = false;
    if (!app.explorer.explorer_shown || (app.board_mode != BoardMode::Analysis && app.board_mode != BoardMode::VsPgn))
        return Task::none();
    return Task::deferred(msg::RequestExplorer{});
}

Task handle(App& app, msg::ToggleExplorer&) {
    app.explorer.explorer_shown = !app.explorer.explorer_shown;
    update_opening_name(app);
    if (app.explorer.explorer_shown) return Task::deferred(msg::RequestExplorer{});
    return Task::deferred(msg::PgnReplyDue{});
}

Task handle(App& app, msg::MastersBookReply& message) {
    Task task;
    if (message.response) {
        // The walk's replies join the cache at once, and the file through its one writer.
        if (cache_reply(app, message.fen, *message.response))
            task.then(Task::of(effect::WriteExplorerCache{message.fen, std::move(*message.response)}));
    }
    const auto walk = std::find_if(app.explorer.masters_book_walks.begin(), app.explorer.masters_book_walks.end(),
                                   [&](const MastersBookWalk& w) { return w.id == message.walk; });
    if (walk == app.explorer.masters_book_walks.end()) return task;
    const auto stored = app.explorer.explorer_cache.find(message.fen);
    masters_book_walk_answered(
        *walk, message.response && stored != app.explorer.explorer_cache.end() ? &stored->second : nullptr);
    return task.then(continue_masters_book(app, *walk));
}

// Nothing changes until a whole game has arrived: a failed download or a
// reply holding no game leaves the board, the moves and the players as they
// were, and says what went wrong. Only the download asked for last counts, and
// only while the board shows what it showed then (the pending request is
// dropped when the board changes): a game arriving late must not replace the
// user's work, nor an older failure the newer download's status.
Task handle(App& app, msg::MasterGameLoaded& message) {
    if (app.library.master_game_pending != message.request) return Task::none();
    app.library.master_game_pending.reset();
    if (!message.pgn || parse_pgn_games(*message.pgn).empty()) {
        const DownloadFailure failure = message.pgn ? DownloadFailure::NoGames : message.failure;
        set_translated_status(app, {status_key(master_game_failure_key(failure))});
        return Task::none();
    }
    app.game.white_name = std::move(message.white);
    app.game.black_name = std::move(message.black);
    if (app.status.status_text == master_game_downloading_text) set_status(app, {});
    return load_game_for_replay(app, *message.pgn);
}

}  // namespace corvane
