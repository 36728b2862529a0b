#include "update/openings/explorer_update.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chess/fen.h"
#include "chess/types.h"
#include "chess/uci_move.h"
#include "core/notice.h"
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

// The reply the cache holds for `fen`, once an answer has been kept there.
const LichessBookResponse* stored_reply(const App& app, const std::string& fen) {
    const auto stored = app.explorer.explorer_cache.find(fen);
    return stored != app.explorer.explorer_cache.end() ? &stored->second : nullptr;
}

// True when an answer about `fen` is the one the user waits for: the answer
// to their last request, while the board still shows its position.
bool awaits_answer(const App& app, const std::string& fen) {
    return explorer_mode(app) && app.explorer.explorer_awaited == fen && chess::to_fen(app.game.board) == fen;
}

// The one request that goes out next, when none is under way, no pause runs
// and the cache file has been read: the position the user waits for first,
// then what the newest walk waits for (the nearest to where the user is).
Task ask_next(App& app) {
    auto& explorer = app.explorer;
    if (explorer.explorer_asking || explorer.explorer_paused_until || explorer.cache_loading) return Task::none();
    if (std::exchange(explorer.explorer_awaited_queued, false) && explorer.explorer_awaited &&
        awaits_answer(app, *explorer.explorer_awaited) && !stored_reply(app, *explorer.explorer_awaited)) {
        explorer.explorer_asking = *explorer.explorer_awaited;
        return Task::work(work::QueryExplorer{std::string(net::kLichessExplorerHost), *explorer.explorer_asking});
    }
    for (auto walk = explorer.masters_book_walks.rbegin(); walk != explorer.masters_book_walks.rend(); ++walk) {
        if (!walk->asked) continue;
        explorer.explorer_asking = walk->asked->first;
        return Task::work(
            work::BuildMastersBook{std::string(net::kLichessExplorerHost), walk->asked->first, walk->id});
    }
    return Task::none();
}

// Moves the walk on through what the cache holds, up to the next position it
// lacks (asked for in its turn), or drops it once it is done.
void continue_masters_book(App& app, MastersBookWalk& walk) {
    const std::uint64_t id = walk.id;
    if (advance_masters_book_walk(walk, app.explorer.explorer_cache)) return;
    std::erase_if(app.explorer.masters_book_walks, [id](const MastersBookWalk& w) { return w.id == id; });
}

// Gives every walk waiting for `fen` its answer (`reply` none: the request
// failed and that branch ends) and moves each on. After "too many requests"
// they keep waiting: the position is asked for again once the pause is over.
void serve_masters_book_walks(App& app, const std::string& fen, const LichessBookResponse* reply,
                              const ExplorerFailure& failure) {
    if (!reply && failure.problem == ExplorerProblem::RateLimited) return;
    std::vector<std::uint64_t> waiting;
    for (const MastersBookWalk& walk : app.explorer.masters_book_walks)
        if (walk.asked && walk.asked->first == fen) waiting.push_back(walk.id);
    for (const std::uint64_t id : waiting) {
        auto& walks = app.explorer.masters_book_walks;
        const auto walk = std::find_if(walks.begin(), walks.end(), [id](const MastersBookWalk& w) { return w.id == id; });
        masters_book_walk_answered(*walk, reply);
        continue_masters_book(app, *walk);
    }
}

// What Lichess asks of a client it answered "too many requests": to wait a
// full minute, longer when it names a longer wait; and the longest, so that
// no answer holds the explorer for the rest of the session.
constexpr std::chrono::seconds kShortestPause{60};
constexpr std::chrono::seconds kLongestPause{3600};

// How long until the countdown's number changes (a whole second of the
// pause has gone), or the pause ends.
std::chrono::milliseconds until_next_tick(std::chrono::system_clock::duration left) {
    const auto whole = std::chrono::ceil<std::chrono::seconds>(left);
    const auto tick = whole > std::chrono::seconds(1) ? left - (whole - std::chrono::seconds(1)) : left;
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(tick), std::chrono::milliseconds(1));
}

// Lichess answered "too many requests": nothing is asked until the time it
// named, and at least a minute, has passed. The timer ticks each second of
// the pause (the status counts down) and ends it; a pause made longer keeps
// the timer that runs.
Task pause_explorer(App& app, std::optional<std::chrono::seconds> asked) {
    const auto wait = std::clamp(asked.value_or(kShortestPause), kShortestPause, kLongestPause);
    const auto until = app.env().now() + wait;
    auto& paused = app.explorer.explorer_paused_until;
    if (paused && *paused >= until) return Task::none();
    const bool ticking = paused.has_value();
    paused = until;
    app.explorer.explorer_pause_length = wait;
    if (ticking) return Task::none();
    return Task::of(effect::Timer{int(until_next_tick(wait).count()), msg::ExplorerPauseOver{}});
}

std::string explorer_failure_key(ExplorerProblem problem) {
    switch (problem) {
    case ExplorerProblem::TimedOut: return "explorer_timed_out";
    case ExplorerProblem::RateLimited: return "explorer_rate_limited";
    case ExplorerProblem::TokenRefused: return "explorer_token_refused";
    case ExplorerProblem::Refused: return "explorer_refused";
    case ExplorerProblem::ServerError: return "explorer_server_error";
    case ExplorerProblem::BadReply: return "explorer_bad_reply";
    case ExplorerProblem::NoConnection: break;
    }
    return "explorer_no_connection";
}

bool is_explorer_failure_piece(const StatusPiece& piece) {
    if (!piece.translated) return false;
    for (const ExplorerProblem problem :
         {ExplorerProblem::NoConnection, ExplorerProblem::TimedOut, ExplorerProblem::RateLimited,
          ExplorerProblem::TokenRefused, ExplorerProblem::Refused, ExplorerProblem::ServerError,
          ExplorerProblem::BadReply})
        if (piece.text == explorer_failure_key(problem)) return true;
    return false;
}

// Where the status says why the explorer showed nothing: its last piece,
// after what the status said before (the user's game, a download), which it
// never takes the place of. The line break before it belongs to it.
std::vector<StatusPiece>::iterator explorer_failure_part(App& app) {
    auto& pieces = app.status.status_pieces;
    if (pieces.empty() || !is_explorer_failure_piece(pieces.back())) return pieces.end();
    auto part = pieces.end() - 1;
    if (part != pieces.begin() && *(part - 1) == status_literal("\n")) --part;
    return part;
}

void refresh_status_text(App& app) {
    app.status.status_text = status_line_text(app.locale.translations, app.locale.language, app.status.status_pieces);
}

// The status no longer says why the explorer showed nothing; what it said
// besides stays.
void clear_explorer_failure(App& app) {
    const auto part = explorer_failure_part(app);
    if (part == app.status.status_pieces.end()) return;
    app.status.status_pieces.erase(part, app.status.status_pieces.end());
    refresh_status_text(app);
}

// The seconds left of the pause, padded with figure spaces (as wide as a
// digit, and no place to break a line) to the width of the pause's first
// number: the countdown never changes the line's length.
std::string seconds_left(const App& app) {
    const auto left = std::max(
        std::chrono::ceil<std::chrono::seconds>(*app.explorer.explorer_paused_until - app.env().now()),
        std::chrono::seconds(0));
    std::string digits = std::to_string(left.count());
    const std::size_t width = std::to_string(app.explorer.explorer_pause_length.count()).size();
    std::string padded;
    for (std::size_t i = digits.size(); i < width; ++i) padded += "\u2007";
    return padded + digits;
}

// Says in the status, after what it says already, why the explorer shows
// nothing; during a pause, when it asks again.
void show_explorer_failure(App& app, const ExplorerFailure& failure) {
    StatusVariables variables;
    if (app.explorer.explorer_paused_until && failure.problem == ExplorerProblem::RateLimited)
        variables.emplace_back("seconds", seconds_left(app));
    if (failure.problem == ExplorerProblem::Refused) variables.emplace_back("status", std::to_string(failure.status));
    StatusPiece piece = status_key(explorer_failure_key(failure.problem), std::move(variables));
    clear_explorer_failure(app);
    if (app.status.status_text.empty()) return set_translated_status(app, {std::move(piece)});
    append_status(app, status_literal("\n"));
    append_status(app, std::move(piece));
}

// During a pause the status, when it says so, counts the seconds down.
void count_pause_down(App& app) {
    const auto part = explorer_failure_part(app);
    if (part == app.status.status_pieces.end()) return;
    StatusPiece& piece = app.status.status_pieces.back();
    if (piece.text != explorer_failure_key(ExplorerProblem::RateLimited)) return;
    for (auto& [name, value] : piece.variables)
        if (name == "seconds") value = seconds_left(app);
    refresh_status_text(app);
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
        app.explorer.explorer_awaited_queued = false;
        clear_explorer_failure(app);
        app.explorer.masters_book_walks.push_back(
            start_masters_book_walk(++app.explorer.masters_book_walks_started, fen));
        continue_masters_book(app, app.explorer.masters_book_walks.back());
        show_explorer_reply(app, *reply);
    } else {
        reference_db_stats(app);
    }
    if (computers_turn_in_vs_pgn(app)) task.then(check_and_make_pgn_move(app));
    // Said last: the computer finding no move must not hide why.
    if (!reply) show_explorer_failure(app, failure);
    return task;
}

// "Too many requests" for another position than the one the user waits for:
// their position waits for the pause too, and the status says so.
Task say_the_user_waits_too(App& app, const std::string& fen, const ExplorerFailure& failure) {
    const auto& awaited = app.explorer.explorer_awaited;
    if (failure.problem != ExplorerProblem::RateLimited || !app.explorer.explorer_awaited_queued || !awaited ||
        *awaited == fen || !awaits_answer(app, *awaited))
        return Task::none();
    return show_explorer_answer(app, *awaited, nullptr, failure);
}

// A request for `fen` has come back: it is no longer under way, and after
// "too many requests" nothing is asked for a while; the user's position is
// asked again once the pause is over.
Task explorer_request_ended(App& app, const std::string& fen, bool replied, const ExplorerFailure& failure) {
    if (app.explorer.explorer_asking == fen) app.explorer.explorer_asking.reset();
    if (replied || failure.problem != ExplorerProblem::RateLimited) return Task::none();
    if (awaits_answer(app, fen)) app.explorer.explorer_awaited_queued = true;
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
    return notice;
}

// The notice line's subject for megadatabase.json's own notices.
constexpr std::string_view kCacheNoticeSubject = "megadatabase.json";

// True while the cache file's notice is shown or waits to be.
bool cache_notice_stands(const App& app) {
    if (!app.notice.empty() && app.notice.subject == kCacheNoticeSubject) return true;
    return std::any_of(app.notice.waiting.begin(), app.notice.waiting.end(),
                       [](const WaitingNotice& w) { return w.subject == kCacheNoticeSubject; });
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
    // A position passed while a request was under way is not asked for.
    app.explorer.explorer_awaited_queued = false;
    if (const auto cached = app.explorer.explorer_cache.find(fen); cached != app.explorer.explorer_cache.end())
        return Task::deferred(msg::ExplorerLoaded{std::move(fen), cached->second});
    // The file may hold it: asked again once it is read.
    if (app.explorer.cache_loading) return Task::none();
    // A request for it is under way: its answer is the user's too.
    if (app.explorer.explorer_asking == fen) return Task::none();
    app.explorer.explorer_awaited_queued = true;
    // Lichess asked for a pause: the position is asked for when it is over.
    if (app.explorer.explorer_paused_until)
        return show_explorer_answer(app, fen, nullptr, ExplorerFailure{ExplorerProblem::RateLimited});
    return ask_next(app);
}

Task handle(App& app, msg::ExplorerLoaded& message) {
    Task task = explorer_request_ended(app, message.fen, message.response.has_value(), message.failure);
    const std::string& fen = message.fen;
    // Kept, in memory and in the file, whether shown or not: the board may
    // come back to the position. A reply from the cache changes nothing.
    if (message.response && cache_reply(app, fen, *message.response))
        task.then(Task::of(effect::WriteExplorerCache{fen, *message.response}));
    const LichessBookResponse* reply = message.response ? stored_reply(app, fen) : nullptr;
    serve_masters_book_walks(app, fen, reply, message.failure);
    // Shown only as the answer to the user's last request, on its position.
    if (awaits_answer(app, fen)) task.then(show_explorer_answer(app, fen, reply, message.failure));
    if (!reply) task.then(say_the_user_waits_too(app, fen, message.failure));
    return task.then(ask_next(app));
}

Task handle(App& app, msg::ExplorerPauseOver&) {
    auto& paused = app.explorer.explorer_paused_until;
    if (!paused) return Task::none();
    // Each second of the pause (a timer may also fire a little early): the
    // countdown goes on; the pause lasts as long as Lichess asked.
    if (const auto now = app.env().now(); now < *paused) {
        count_pause_down(app);
        return Task::of(effect::Timer{int(until_next_tick(*paused - now).count()), msg::ExplorerPauseOver{}});
    }
    paused.reset();
    clear_explorer_failure(app);
    // The user's position first, so that a walk needing it shares its request.
    return ask_next(app);
}

Task handle(App& app, msg::ExplorerCacheLoaded& message) {
    // A notice of its own; one that stands is shown first and this one after
    // it. The copy of the file as it was is named once it is there.
    if (std::string text = cache_file_notice(app, message); !text.empty()) {
        const bool copy_due = message.unused_reason.empty() && !message.kept_as.empty();
        if (copy_due) app.explorer.cache_notice_start = text;
        if (copy_due) text += tr(app.locale.translations, app.locale.language, "explorer_cache_original_due");
        app.notice.fail_after(std::string(kCacheNoticeSubject), std::move(text));
    }
    // Replies that arrived while the file was read are newer than its own.
    for (auto& [fen, reply] : app.explorer.explorer_cache) message.cache.insert_or_assign(fen, std::move(reply));
    app.explorer.explorer_cache = std::move(message.cache);
    app.explorer.cache_loading = false;
    if (!app.explorer.explorer_shown || (app.board_mode != BoardMode::Analysis && app.board_mode != BoardMode::VsPgn))
        return Task::none();
    return Task::deferred(msg::RequestExplorer{});
}

Task handle(App& app, msg::ExplorerCacheCopied& message) {
    const std::string& start = app.explorer.cache_notice_start;
    if (start.empty()) return Task::none();
    const auto text = [&](std::string_view key) { return tr(app.locale.translations, app.locale.language, key); };
    // A copy that could not be made is said even after the notice was
    // dismissed: the cache is not saved meanwhile. Where the copy is only
    // completes a notice that still stands.
    if (!message.reason.empty()) {
        app.notice.fail_after(std::string(kCacheNoticeSubject), start + text("explorer_cache_original_not_kept") +
                                                                     " " + message.path + " (" + message.reason + ")");
    } else if (cache_notice_stands(app)) {
        app.notice.fail_after(std::string(kCacheNoticeSubject),
                              start + text("explorer_cache_original_kept") + " " + message.path);
    }
    return Task::none();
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
    serve_masters_book_walks(app, message.fen, reply, message.failure);
    // The user asked for this position while the walk's request was under way.
    if (awaits_answer(app, message.fen)) task.then(show_explorer_answer(app, message.fen, reply, message.failure));
    if (!reply) task.then(say_the_user_waits_too(app, message.fen, message.failure));
    return task.then(ask_next(app));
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
