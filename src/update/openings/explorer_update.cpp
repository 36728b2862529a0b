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

bool computers_turn_in_vs_pgn(const App& app) {
    return app.board_mode == BoardMode::VsPgn && app.player_side != PlayerSide::BothSides &&
           app.game.board.side_to_move() != app.engine_game_color;
}

bool explorer_mode(const App& app) {
    return app.board_mode == BoardMode::Analysis || app.board_mode == BoardMode::VsPgn;
}

// Records a request for `fen` as under way; false when it may not go out: one
// is under way already (its answer serves both), or Lichess asked for a pause
// (the request waits for its end).
bool start_asking(App& app, const std::string& fen) {
    if (app.explorer.explorer_paused_until || app.explorer.explorer_asking.contains(fen)) return false;
    app.explorer.explorer_asking.insert(fen);
    return true;
}

// Moves the walk on through what the cache holds; the request for the next
// position it lacks (none when that position's answer is already on its way,
// or must wait for a pause to end), or nothing once the walk is done (and
// dropped).
Task continue_masters_book(App& app, MastersBookWalk& walk) {
    const std::uint64_t id = walk.id;
    if (auto fen = advance_masters_book_walk(walk, app.explorer.explorer_cache)) {
        if (!start_asking(app, *fen)) return Task::none();
        return Task::work(work::BuildMastersBook{std::string(net::kLichessExplorerHost), std::move(*fen), id});
    }
    std::erase_if(app.explorer.masters_book_walks, [id](const MastersBookWalk& w) { return w.id == id; });
    return Task::none();
}

// Gives every walk waiting for `fen` its answer (`reply` none: the request
// failed and that branch ends) and moves each on. After "too many requests"
// they keep waiting: the position is asked for again once the pause is over.
Task serve_masters_book_walks(App& app, const std::string& fen, const LichessBookResponse* reply,
                              const ExplorerFailure& failure) {
    if (!reply && failure.problem == ExplorerProblem::RateLimited) return Task::none();
    std::vector<std::uint64_t> waiting;
    for (const MastersBookWalk& walk : app.explorer.masters_book_walks)
        if (walk.asked && walk.asked->first == fen) waiting.push_back(walk.id);
    Task task;
    for (const std::uint64_t id : waiting) {
        auto& walks = app.explorer.masters_book_walks;
        const auto walk = std::find_if(walks.begin(), walks.end(), [id](const MastersBookWalk& w) { return w.id == id; });
        masters_book_walk_answered(*walk, reply);
        task.then(continue_masters_book(app, *walk));
    }
    return task;
}

// What Lichess asks of a client it answered "too many requests" without
// saying how long to wait; the least wait, so that a service answering
// "now" cannot make the explorer ask in a loop; and the longest, so that no
// answer holds the explorer for the rest of the session.
constexpr std::chrono::seconds kUnsaidPause{60};
constexpr std::chrono::seconds kShortestPause{5};
constexpr std::chrono::seconds kLongestPause{3600};

// Lichess answered "too many requests": nothing is asked until the time it
// named (a minute when it named none) has passed.
Task pause_explorer(App& app, std::optional<std::chrono::seconds> asked) {
    const auto wait = std::clamp(asked.value_or(kUnsaidPause), kShortestPause, kLongestPause);
    const auto until = app.env().now() + wait;
    auto& paused = app.explorer.explorer_paused_until;
    if (paused && *paused >= until) return Task::none();
    paused = until;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(wait);
    return Task::of(effect::Timer{int(milliseconds.count()), msg::ExplorerPauseOver{}});
}

std::string explorer_failure_key(ExplorerProblem problem) {
    switch (problem) {
    case ExplorerProblem::TimedOut: return "explorer_timed_out";
    case ExplorerProblem::RateLimited: return "explorer_rate_limited";
    case ExplorerProblem::TokenRefused: return "explorer_token_refused";
    case ExplorerProblem::ServerError: return "explorer_server_error";
    case ExplorerProblem::BadReply: return "explorer_bad_reply";
    case ExplorerProblem::NoConnection: break;
    }
    return "explorer_no_connection";
}

// True while the status says why the explorer showed nothing.
bool shows_explorer_failure(const App& app) {
    const auto& pieces = app.status.status_pieces;
    if (pieces.size() != 1 || !pieces.front().translated) return false;
    for (const ExplorerProblem problem :
         {ExplorerProblem::NoConnection, ExplorerProblem::TimedOut, ExplorerProblem::RateLimited,
          ExplorerProblem::TokenRefused, ExplorerProblem::ServerError, ExplorerProblem::BadReply})
        if (pieces.front().text == explorer_failure_key(problem)) return true;
    return false;
}

// Says in the status why the explorer shows nothing; during a pause, when
// it asks again.
void show_explorer_failure(App& app, const ExplorerFailure& failure) {
    StatusVariables variables;
    if (const auto& paused = app.explorer.explorer_paused_until;
        paused && failure.problem == ExplorerProblem::RateLimited) {
        const auto left = std::max(std::chrono::ceil<std::chrono::seconds>(*paused - app.env().now()),
                                   std::chrono::seconds(0));
        variables.emplace_back("seconds", std::to_string(left.count()));
    }
    set_translated_status(app, {status_key(explorer_failure_key(failure.problem), std::move(variables))});
}

// True when an answer about `fen` is the one the user waits for: the answer
// to their last request, while the board still shows its position.
bool awaits_answer(const App& app, const std::string& fen) {
    return explorer_mode(app) && app.explorer.explorer_awaited == fen && chess::to_fen(app.game.board) == fen;
}

// Shows the answer to the user's request for the position on the board: the
// reply (which starts a masters-book walk from it), or why there is none (the
// library's statistics take its place); then the computer's move in VsPgn.
Task show_explorer_answer(App& app, const std::string& fen, const LichessBookResponse* reply,
                          const ExplorerFailure& failure) {
    Task task;
    if (reply) {
        // Answered: a later copy of the answer (a walk's) changes nothing.
        app.explorer.explorer_awaited.reset();
        if (shows_explorer_failure(app)) set_status(app, {});
        app.explorer.masters_book_walks.push_back(
            start_masters_book_walk(++app.explorer.masters_book_walks_started, fen));
        task.then(continue_masters_book(app, app.explorer.masters_book_walks.back()));
        show_explorer_reply(app, *reply);
    } else {
        reference_db_stats(app);
    }
    if (computers_turn_in_vs_pgn(app)) task.then(check_and_make_pgn_move(app));
    // Said last: the computer finding no move must not hide why.
    if (!reply) show_explorer_failure(app, failure);
    return task;
}

// The reply the cache holds for `fen`, once an answer has been kept there.
const LichessBookResponse* stored_reply(const App& app, const std::string& fen) {
    const auto stored = app.explorer.explorer_cache.find(fen);
    return stored != app.explorer.explorer_cache.end() ? &stored->second : nullptr;
}

// A request for `fen` has come back: it is no longer under way, and after
// "too many requests" nothing is asked for a while.
Task explorer_request_ended(App& app, const std::string& fen, bool replied, const ExplorerFailure& failure) {
    app.explorer.explorer_asking.erase(fen);
    if (replied || failure.problem != ExplorerProblem::RateLimited) return Task::none();
    return pause_explorer(app, failure.retry_after);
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
    if (!explorer_mode(app)) return Task::none();
    std::string fen = chess::to_fen(app.game.board);
    app.explorer.explorer_awaited = fen;
    if (const auto cached = app.explorer.explorer_cache.find(fen); cached != app.explorer.explorer_cache.end())
        return Task::deferred(msg::ExplorerLoaded{std::move(fen), cached->second});
    // The file may hold it: asked again once it is read.
    if (app.explorer.cache_loading) return Task::none();
    // Lichess asked for a pause: the position is asked for when it is over.
    if (app.explorer.explorer_paused_until)
        return show_explorer_answer(app, fen, nullptr, ExplorerFailure{ExplorerProblem::RateLimited});
    // A walk's request for it is under way: its answer is the user's too.
    if (!start_asking(app, fen)) return Task::none();
    return Task::work(work::QueryExplorer{std::string(net::kLichessExplorerHost), std::move(fen)});
}

Task handle(App& app, msg::ExplorerLoaded& message) {
    Task task = explorer_request_ended(app, message.fen, message.response.has_value(), message.failure);
    const std::string& fen = message.fen;
    if (!awaits_answer(app, fen)) {
        // The board has moved on: keep the reply for when the position comes
        // back, and in the file like every reply kept.
        if (message.response && cache_reply(app, fen, *message.response))
            task.then(Task::of(effect::WriteExplorerCache{fen, *message.response}));
        const LichessBookResponse* reply = message.response ? stored_reply(app, fen) : nullptr;
        return task.then(serve_masters_book_walks(app, fen, reply, message.failure));
    }
    if (message.response) {
        // A reply shown from the cache changes nothing the file holds.
        if (cache_reply(app, fen, *message.response))
            task.then(Task::of(effect::WriteExplorerCache{fen, *message.response}));
    }
    const LichessBookResponse* reply = message.response ? stored_reply(app, fen) : nullptr;
    task.then(serve_masters_book_walks(app, fen, reply, message.failure));
    return task.then(show_explorer_answer(app, fen, reply, message.failure));
}

Task handle(App& app, msg::ExplorerPauseOver&) {
    auto& paused = app.explorer.explorer_paused_until;
    if (!paused) return Task::none();
    // A timer may fire a little early; the pause lasts as long as Lichess asked.
    if (const auto now = app.env().now(); now < *paused) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*paused - now);
        return Task::of(effect::Timer{int(left.count()), msg::ExplorerPauseOver{}});
    }
    paused.reset();
    if (shows_explorer_failure(app)) set_status(app, {});
    Task task;
    // The user's position first, so that a walk needing it shares its request.
    if (const auto& awaited = app.explorer.explorer_awaited; awaited && awaits_answer(app, *awaited)) {
        msg::RequestExplorer again;
        task.then(handle(app, again));
    }
    for (const MastersBookWalk& walk : app.explorer.masters_book_walks)
        if (walk.asked && start_asking(app, walk.asked->first))
            task.then(Task::work(
                work::BuildMastersBook{std::string(net::kLichessExplorerHost), walk.asked->first, walk.id}));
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
    // Hidden, the explorer shows no answer that is still on its way.
    if (!app.explorer.explorer_shown) app.explorer.explorer_awaited.reset();
    update_opening_name(app);
    if (app.explorer.explorer_shown) return Task::deferred(msg::RequestExplorer{});
    return Task::deferred(msg::PgnReplyDue{});
}

Task handle(App& app, msg::MastersBookReply& message) {
    Task task = explorer_request_ended(app, message.fen, message.response.has_value(), message.failure);
    if (message.response) {
        // The walk's replies join the cache at once, and the file through its one writer.
        if (cache_reply(app, message.fen, *message.response))
            task.then(Task::of(effect::WriteExplorerCache{message.fen, std::move(*message.response)}));
    }
    const LichessBookResponse* reply = message.response ? stored_reply(app, message.fen) : nullptr;
    task.then(serve_masters_book_walks(app, message.fen, reply, message.failure));
    // The user asked for this position while the walk's request was under way.
    if (awaits_answer(app, message.fen)) task.then(show_explorer_answer(app, message.fen, reply, message.failure));
    return task;
}

// Nothing changes until a whole game has arrived: a failed download or a
// reply holding no game leaves the board, the moves and the players as they
// were, and says what went wrong. Only the download asked for last counts, and
// only while the board shows what it showed then (the pending request is
// dropped when the board changes): a game arriving late must not replace the
// user's work, nor an older failure the newer download's status.
Task handle(App& app, msg::MasterGameLoaded& message) {
    if (!app.library.master_games.is_current(message.request)) return Task::none();
    app.library.master_games.close();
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
