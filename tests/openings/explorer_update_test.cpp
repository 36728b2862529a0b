#include <gtest/gtest.h>
#include "support/board_app.h"

#include "update/openings/explorer_update.h"

#include <algorithm>
#include <deque>

#include "chess/fen.h"
#include "games/pgn_games.h"
#include "base/service_hosts.h"
#include "io/openings/explorer_cache_file.h"
#include "openings/explorer_reply.h"
#include "support/temp_home.h"
#include "support/fake_environment.h"
#include "support/plain_text.h"
#include "support/chess_fixtures.h"
#include "support/task_effects.h"
#include "settings/translations.h"
#include "update/board/status_line.h"

namespace corvane {
namespace {

using testing::kStartFen;
using testing::position;
using testing::sq;
using testing::start_reply;

const std::string kExplorerHost(net::kLichessExplorerHost);

App analysis_app(std::string_view fen = kStartFen) {
    const testing::SourceTranslations translations;  // boot names its first status
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    set_status(app, {});  // as entering the mode leaves it
    app.game.board = position(fen);
    app.game.history = {app.game.board};
    return app;
}

// The user asks about the position on the board: only an answer to their
// last request is shown.
void ask(App& app) { (void)app.update(msg::RequestExplorer{}); }

TEST(RequestExplorer, AsksOnlyInAnalysisAndVsPgnAndAnswersFromTheCache) {
    const struct {
        BoardMode mode;
        bool cached;
        Task expected;
    } cases[] = {
        {BoardMode::Puzzle, false, Task::none()},
        {BoardMode::VsEngine, true, Task::none()},
        {BoardMode::OpeningTrainer, false, Task::none()},
        {BoardMode::Analysis, false, Task::work(work::QueryExplorer{kExplorerHost, kStartFen})},
        {BoardMode::VsPgn, false, Task::work(work::QueryExplorer{kExplorerHost, kStartFen})},
        {BoardMode::Analysis, true, Task::deferred(msg::ExplorerLoaded{kStartFen, start_reply()})},
        {BoardMode::VsPgn, true, Task::deferred(msg::ExplorerLoaded{kStartFen, start_reply()})},
    };
    for (const auto& c : cases) {
        App app = analysis_app();
        app.board_mode = c.mode;
        app.explorer.explorer_shown = false;  // not consulted
        if (c.cached) app.explorer.explorer_cache[kStartFen] = start_reply();
        // A reply for the same board with other counters is another position.
        app.explorer.explorer_cache["rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 2"] = LichessBookResponse{};
        EXPECT_EQ(app.update(msg::RequestExplorer{}), c.expected) << int(c.mode) << c.cached;
    }
}

TEST(ToggleExplorer, ShowingAsksTheExplorerAndHidingAsksForTheVsPgnReply) {
    App app = analysis_app();
    app.reference.reference_game_lines = {{"🌍 MASTER: A vs B (1-0) [1990]", GameSource::ExplorerTopGame, 0}};
    EXPECT_EQ(app.update(msg::ToggleExplorer{}), Task::deferred(msg::PgnReplyDue{}));
    EXPECT_FALSE(app.explorer.explorer_shown);
    EXPECT_TRUE(app.reference.reference_game_lines.empty()) << "the old position's lines are gone";
    EXPECT_EQ(app.update(msg::ToggleExplorer{}), Task::deferred(msg::RequestExplorer{}));
    EXPECT_TRUE(app.explorer.explorer_shown);
}

// A reply that arrives after the board has moved on is kept, in memory and in
// the file, and shown nowhere.
TEST(ExplorerLoaded, AReplyForAnotherPositionIsCachedAndWrittenNotShown) {
    App app = analysis_app();
    app.reference.reference_top_move = "e4";
    app.reference.reference_move_rows = {{"e4", 12, "W:50% D:25% L:25%"}};
    const std::string e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    EXPECT_EQ(app.update(msg::ExplorerLoaded{e4, start_reply()}),
              Task::of(effect::WriteExplorerCache{e4, start_reply()}));
    EXPECT_EQ(app.explorer.explorer_cache.at(e4), start_reply());
    EXPECT_EQ(app.reference.reference_top_move, "e4");
    EXPECT_EQ(app.reference.reference_move_rows.size(), 1u);
    EXPECT_EQ(app.update(msg::ExplorerLoaded{e4, start_reply()}), Task::none()) << "the same reply again: written once";
    EXPECT_EQ(app.update(msg::ExplorerLoaded{e4, std::nullopt}), Task::none());
    EXPECT_EQ(app.explorer.explorer_cache.at(e4), start_reply()) << "a failure elsewhere keeps what is cached";

    // Back on that position, the request is answered from the cache, which the file already holds.
    app.game.board = position(e4);
    EXPECT_EQ(app.update(msg::RequestExplorer{}), Task::deferred(msg::ExplorerLoaded{e4, start_reply()}));
    EXPECT_TRUE(testing::effects_of<effect::WriteExplorerCache>(app.update(msg::ExplorerLoaded{e4, start_reply()})).empty());
}

TEST(ExplorerLoaded, AReplyForTheShownPositionIsStoredShownAndBuiltOn) {
    App app = analysis_app();
    app.explorer.explorer_cache["8/8/8/8/8/8/8/K1k5 w - - 0 1"] = LichessBookResponse{};
    LichessBookResponse reply = start_reply();
    reply.opening = LichessOpening{"A00", "Start position"};

    ExplorerCache expected_cache = app.explorer.explorer_cache;
    expected_cache[kStartFen] = reply;
    // The book walk starts from the reply just stored and asks for its first move's position.
    const std::string e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    Task expected = Task::of(effect::WriteExplorerCache{kStartFen, reply});
    expected.then(Task::work(work::BuildMastersBook{kExplorerHost, e4, 1}));
    ask(app);
    EXPECT_EQ(app.update(msg::ExplorerLoaded{kStartFen, reply}), expected);

    EXPECT_EQ(app.explorer.explorer_cache, expected_cache);
    EXPECT_EQ(app.openings.opening_name_text, "Start position");
    ASSERT_EQ(app.reference.reference_move_rows.size(), 4u);
    EXPECT_EQ(app.reference.reference_move_rows[0].san, "e4");
    EXPECT_EQ(app.reference.reference_move_rows[0].games, 1311925u);
    EXPECT_EQ(app.reference.reference_move_rows[0].results_text, "W:35% D:39% L:25%");
    EXPECT_EQ(app.reference.reference_top_move, "e4");
    EXPECT_EQ(app.reference.reference_next_squares,
              (std::vector<std::pair<Square, Square>>{
                  {sq("e2"), sq("e4")}, {sq("d2"), sq("d4")}, {sq("g1"), sq("f3")}, {sq("c2"), sq("c4")}}));
    EXPECT_EQ(app.reference.reference_game_lines,
              (std::vector<ReferenceGameLine>{
                  {"🌍 MASTER: Carlsen, M. vs Anand, V. (0-1) [2014]", GameSource::ExplorerTopGame, 0},
                  {"🌍 MASTER: Unknown vs Caruana, F. (1/2-1/2)", GameSource::ExplorerTopGame, 1}}));
}

// The walk's replies come back as messages: each joins the cache at once and
// goes to the file's one writer, and the walk asks for the next position.
TEST(MastersBookReply, JoinsTheCacheIsWrittenAndTheWalkGoesOn) {
    App app = analysis_app();
    ask(app);
    (void)app.update(msg::ExplorerLoaded{kStartFen, start_reply()});
    ASSERT_EQ(app.explorer.masters_book_walks.size(), 1u);
    const std::string e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    const std::string d4 = "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1";
    LichessBookResponse e4_reply;
    e4_reply.white = 5;

    Task expected = Task::of(effect::WriteExplorerCache{e4, e4_reply});
    expected.then(Task::work(work::BuildMastersBook{kExplorerHost, d4, 1}));
    EXPECT_EQ(app.update(msg::MastersBookReply{1, e4, e4_reply}), expected);
    EXPECT_EQ(app.explorer.explorer_cache.at(e4), e4_reply);

    // A failed request ends only its branch; a reply for a walk that is gone is still kept.
    EXPECT_EQ(app.update(msg::MastersBookReply{1, d4, std::nullopt}),
              Task::work(work::BuildMastersBook{kExplorerHost, "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1", 1}));
    EXPECT_EQ(app.explorer.explorer_cache.count(d4), 0u);
    EXPECT_EQ(app.update(msg::MastersBookReply{99, d4, e4_reply}), Task::of(effect::WriteExplorerCache{d4, e4_reply}));
    EXPECT_EQ(app.explorer.explorer_cache.at(d4), e4_reply);
}

// The file has one writer: a reply the book walk fetched is still in the
// file after the update step's next write (which used to write its own copy).
TEST(MastersBookReply, ABuilderReplySurvivesTheNextUpdateStepWrite) {
    testing::TempHome home;
    const auto path = home.work() / "megadatabase.json";
    ExplorerCacheWriter writer(path);
    const auto perform_writes = [&](const Task& task) {
        for (const Effect& effect : task.effects)
            if (const auto* write = std::get_if<effect::WriteExplorerCache>(&effect)) writer.add(write->fen, write->reply);
        (void)writer.flush();
    };
    App app = analysis_app();
    ask(app);
    perform_writes(app.update(msg::ExplorerLoaded{kStartFen, start_reply()}));
    const std::string e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    LichessBookResponse built;
    built.white = 3;
    perform_writes(app.update(msg::MastersBookReply{1, e4, built}));

    // The user moves on and the explorer answers for the new position.
    const std::string d4 = "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1";
    app.game.board = position(d4);
    ask(app);
    LichessBookResponse shown;
    shown.black = 9;
    perform_writes(app.update(msg::ExplorerLoaded{d4, shown}));

    const ExplorerCache expected{{kStartFen, start_reply()}, {e4, built}, {d4, shown}};
    EXPECT_EQ(load_explorer_cache(path).cache, expected);
    EXPECT_EQ(app.explorer.explorer_cache, expected);
}

TEST(ExplorerLoaded, MoveSquaresTurnKingOntoRookIntoTheKingsStep) {
    const struct {
        const char* fen;
        const char* uci;
        const char* from;
        const char* to;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1h1", "e1", "g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1a1", "e1", "c1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8a8", "e8", "c8"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8h8", "e8", "g8"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "e1", "g1"},
        {"4k3/4p3/8/8/8/8/8/2K1Q3 w - - 0 1", "e1h1", "e1", "h1"},  // a queen's move stays as it is
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e7e8q", "e7", "e8"},
    };
    for (const auto& c : cases) {
        App app = analysis_app(c.fen);
        LichessBookResponse reply;
        reply.moves = {{c.uci, "O-O", 4, 0, 0, std::nullopt}};
        ask(app);
        (void)app.update(msg::ExplorerLoaded{c.fen, reply});
        EXPECT_EQ(app.reference.reference_next_squares,
                  (std::vector<std::pair<Square, Square>>{{sq(c.from), sq(c.to)}}))
            << c.fen << " " << c.uci;
    }
}

TEST(ExplorerLoaded, ZeroGameMovesGetSquaresButNoRowAndKeepTheTopMove) {
    App app = analysis_app();
    app.reference.reference_top_move = "Nf3";
    app.openings.opening_name_text = "Starting Position";
    app.reference.reference_game_lines = {{"old", GameSource::Library, 3}};
    LichessBookResponse reply;
    reply.moves = {{"e2e4", "e4", 0, 0, 0, std::nullopt},
                   {"e2e4", "e4", 0, 0, 0, std::nullopt},
                   {"e2", "?", 1, 0, 0, std::nullopt},
                   {"z9e4", "?", 0, 0, 0, std::nullopt}};
    ask(app);
    (void)app.update(msg::ExplorerLoaded{kStartFen, reply});
    EXPECT_EQ(app.reference.reference_move_rows.size(), 1u) << "only the short move has games";
    EXPECT_EQ(app.reference.reference_next_squares, (std::vector<std::pair<Square, Square>>{{sq("e2"), sq("e4")}}));
    EXPECT_EQ(app.reference.reference_top_move, "?");

    app.reference.reference_top_move = "Nf3";
    reply.moves.erase(reply.moves.begin() + 2);
    ask(app);
    (void)app.update(msg::ExplorerLoaded{kStartFen, reply});
    EXPECT_TRUE(app.reference.reference_move_rows.empty());
    EXPECT_TRUE(app.reference.reference_game_lines.empty());
    EXPECT_EQ(app.reference.reference_top_move, "Nf3");
    EXPECT_EQ(app.openings.opening_name_text, "Starting Position");
}

TEST(ExplorerLoaded, NoReplyForTheShownPositionWritesAndBuildsNothing) {
    App app = analysis_app();
    ask(app);
    EXPECT_EQ(app.update(msg::ExplorerLoaded{kStartFen, std::nullopt}), Task::none());
    EXPECT_TRUE(app.explorer.explorer_cache.empty());
}

const std::string kCarlsenAnand =
    "[Event \"Zurich Chess Challenge\"]\n[White \"Carlsen, M.\"]\n[Black \"Anand, V.\"]\n[Result \"0-1\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O Nxe4 0-1\n";
const std::string kCaruanaGame =
    "[Event \"Sinquefield Cup\"]\n[White \"?\"]\n[Black \"Caruana, F.\"]\n[Result \"1/2-1/2\"]\n\n"
    "1. d4 Nf6 2. c4 e6 1/2-1/2\n";

// The start position with the explorer's two top games in the cache, ready
// for a click on one of them.
App app_with_top_games() {
    App app = analysis_app();
    app.explorer.explorer_cache[kStartFen] = start_reply();
    return app;
}

// The request number a click on a top game sent with its download.
std::uint64_t click_top_game(App& app, std::size_t index) {
    const auto downloads = testing::effects_of<effect::Background>(
        app.update(msg::SelectGame{GameSource::ExplorerTopGame, index}));
    EXPECT_EQ(downloads.size(), 1u);
    if (downloads.empty()) return 0;
    const auto* fetch = std::get_if<work::FetchMasterGame>(&downloads[0].work);
    EXPECT_NE(fetch, nullptr);
    return fetch ? fetch->request : 0;
}

// A download answered after a newer click, or after the board has changed,
// is no longer the user's choice: it must not replace the game shown, nor
// its failure the status of the download that is still running.
TEST(MasterGameLoaded, OnlyTheLastClickAnsweredOnAnUnchangedBoardIsApplied) {
    {
        SCOPED_TRACE("a newer click answered first, the older one last");
        App app = app_with_top_games();
        const std::uint64_t older = click_top_game(app, 0);
        const std::uint64_t newer = click_top_game(app, 1);
        EXPECT_NE(older, newer);
        (void)app.update(msg::MasterGameLoaded{kCaruanaGame, "White Player", "Caruana, F.", newer});
        EXPECT_EQ(app.game.san_moves_redo.size(), 4u);
        EXPECT_EQ(app.update(msg::MasterGameLoaded{kCarlsenAnand, "Carlsen, M. (2881)", "Anand, V. (2785)", older}),
                  Task::none());
        EXPECT_EQ(app.game.san_moves_redo.size(), 4u);
        EXPECT_EQ(app.game.san_moves_redo.back(), "d4");
        EXPECT_EQ(app.game.black_name, "Caruana, F.");
    }
    {
        SCOPED_TRACE("the older download fails while the newer one runs");
        App app = app_with_top_games();
        const std::uint64_t older = click_top_game(app, 0);
        const std::uint64_t newer = click_top_game(app, 1);
        EXPECT_EQ(app.update(msg::MasterGameLoaded{std::nullopt, "", "", older, DownloadFailure::NotFound}),
                  Task::none());
        EXPECT_EQ(app.status.status_text, "Downloading Master Game...");
        (void)app.update(msg::MasterGameLoaded{kCaruanaGame, "White Player", "Caruana, F.", newer});
        EXPECT_EQ(app.game.san_moves_redo.size(), 4u);
        EXPECT_EQ(app.status.status_text, "");
    }
    {
        SCOPED_TRACE("a pasted game analysed before the master game arrives");
        App app = app_with_top_games();
        const std::uint64_t request = click_top_game(app, 0);
        app.library.paste_text = "[White \"Morphy\"]\n[Black \"Duke Karl\"]\n\n1. e4 e5 2. Nf3 d6 *";
        // The download is stopped: its game is no longer wanted.
        const auto cancels = testing::effects_of<effect::CancelWork>(app.update(msg::AnalyzePastedPgn{}));
        EXPECT_EQ(cancels, std::vector<effect::CancelWork>{{std::string(work::master_game_slot)}});
        EXPECT_EQ(app.status.status_text, "");
        const auto moves = app.game.san_moves;
        EXPECT_EQ(app.update(msg::MasterGameLoaded{kCarlsenAnand, "Carlsen, M. (2881)", "Anand, V. (2785)", request}),
                  Task::none());
        EXPECT_EQ(app.game.san_moves, moves);
        EXPECT_EQ(app.game.white_name, "Morphy");
        EXPECT_EQ(app.game.black_name, "Duke Karl");
    }
    {
        SCOPED_TRACE("a move on the board before the master game arrives");
        App app = app_with_top_games();
        const std::uint64_t request = click_top_game(app, 0);
        (void)app.update(msg::PlayUciMove{"e2e4"});
        EXPECT_EQ(app.update(msg::MasterGameLoaded{kCarlsenAnand, "Carlsen, M. (2881)", "Anand, V. (2785)", request}),
                  Task::none());
        EXPECT_EQ(app.game.san_moves, std::vector<std::string>{"e4"});
        EXPECT_TRUE(app.game.san_moves_redo.empty());
        // Nothing more to stop once the download is forgotten.
        EXPECT_TRUE(testing::effects_of<effect::CancelWork>(app.update(msg::TakeBack{})).empty());
    }
}

// Nothing changes until a game has arrived: not the board, not the moves,
// not the player bars; the status says what went wrong, until a game arrives.
TEST(MasterGameLoaded, AFailedDownloadSaysWhatHappenedAndTheNextGameClearsIt) {
    const struct {
        std::optional<std::string> pgn;
        DownloadFailure failure;
        const char* status;
    } cases[] = {
        {std::nullopt, DownloadFailure::NoConnection, "Failed to download master game. Check internet."},
        {std::nullopt, DownloadFailure::TimedOut, "Failed to download master game: Lichess did not answer in time."},
        {std::nullopt, DownloadFailure::NotFound, "Failed to download master game: Lichess has no game with this id."},
        {std::nullopt, DownloadFailure::ServerError, "Failed to download master game: Lichess answered with an error."},
        {std::nullopt, DownloadFailure::NoGames, "Failed to download master game: the reply held no game."},
        {"", DownloadFailure::NoConnection, "Failed to download master game: the reply held no game."},
        {"<!doctype html><title>Lichess</title>", DownloadFailure::NoConnection,
         "Failed to download master game: the reply held no game."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        App app = app_with_top_games();
        app.game.white_name = "Anna";
        app.game.black_name = "Ben";
        const std::uint64_t request = click_top_game(app, 0);
        EXPECT_EQ(app.update(msg::MasterGameLoaded{c.pgn, "Carlsen, M. (2881)", "Anand, V. (2785)", request,
                                                   c.failure}),
                  Task::none());
        EXPECT_EQ(app.status.status_text, c.status);
        EXPECT_EQ(chess::to_fen(app.game.board), kStartFen);
        EXPECT_TRUE(app.game.san_moves_redo.empty());
        EXPECT_EQ(app.game.white_name, "Anna");
        EXPECT_EQ(app.game.black_name, "Ben");

        // The next download that brings a game clears the failure.
        const std::uint64_t next = click_top_game(app, 0);
        (void)app.update(msg::MasterGameLoaded{kCarlsenAnand, "Carlsen, M. (2881)", "Anand, V. (2785)", next});
        EXPECT_EQ(app.game.san_moves_redo.size(), 8u);
        EXPECT_EQ(app.game.white_name, "Carlsen, M. (2881)");
        EXPECT_EQ(app.status.status_text, "");
    }
}

// Handles the message and then each message its tasks defer, in order, as
// the runtime's later turns would.
void settle(App& app, Message message) {
    std::deque<Message> queue{std::move(message)};
    for (int turn = 0; turn < 50 && !queue.empty(); ++turn) {
        const Task task = app.update(std::move(queue.front()));
        queue.pop_front();
        for (const auto& deferred : testing::effects_of<effect::Deferred>(task)) queue.push_back(deferred.message);
    }
}

// Showing a position the cache holds is no news for the file; a reply that
// changed an entry is.
TEST(ExplorerLoaded, ACachedPositionShownAgainWritesNothing) {
    App app = analysis_app();
    app.explorer.explorer_cache[kStartFen] = start_reply();
    ask(app);
    const Task shown = app.update(msg::ExplorerLoaded{kStartFen, start_reply()});
    EXPECT_TRUE(testing::effects_of<effect::WriteExplorerCache>(shown).empty());
    EXPECT_EQ(app.reference.reference_top_move, "e4");

    LichessBookResponse changed = start_reply();
    changed.white += 1;
    ask(app);
    EXPECT_EQ(testing::effects_of<effect::WriteExplorerCache>(app.update(msg::ExplorerLoaded{kStartFen, changed})),
              (std::vector<effect::WriteExplorerCache>{{kStartFen, changed}}));
    const Task walked = app.update(msg::MastersBookReply{1, kStartFen, changed});
    EXPECT_TRUE(testing::effects_of<effect::WriteExplorerCache>(walked).empty());
}

TEST(ExplorerCacheLoaded, TheExplorerWaitsForTheFileAndAsksAgainOnceItIsRead) {
    App app = analysis_app();
    app.explorer.cache_loading = true;
    EXPECT_EQ(app.update(msg::RequestExplorer{}), Task::none()) << "no request while the file may hold it";

    // A reply that came while the file was read is newer than the file's.
    const std::string e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    LichessBookResponse older, newer;
    older.white = 1;
    newer.white = 2;
    app.explorer.explorer_cache[e4] = newer;
    msg::ExplorerCacheLoaded loaded;
    loaded.cache = {{kStartFen, start_reply()}, {e4, older}};
    loaded.path = "/data/megadatabase.json";
    EXPECT_EQ(app.update(loaded), Task::deferred(msg::RequestExplorer{}));
    EXPECT_FALSE(app.explorer.cache_loading);
    EXPECT_EQ(app.explorer.explorer_cache, (ExplorerCache{{kStartFen, start_reply()}, {e4, newer}}));
    EXPECT_TRUE(app.notice.empty());
    EXPECT_EQ(app.update(msg::RequestExplorer{}), Task::deferred(msg::ExplorerLoaded{kStartFen, start_reply()}));

    // With the explorer hidden, or in a mode without it, nothing is asked.
    for (const auto& [shown, mode] : {std::pair{false, BoardMode::Analysis}, std::pair{true, BoardMode::Puzzle}}) {
        App other = analysis_app();
        other.explorer.cache_loading = true;
        other.explorer.explorer_shown = shown;
        other.board_mode = mode;
        EXPECT_EQ(other.update(loaded), Task::none());
        EXPECT_FALSE(other.explorer.cache_loading);
    }
}

TEST(ExplorerCacheLoaded, TheNoticeSaysInTheUsersLanguageWhatWasLeftOutOrSetAside) {
    const testing::SourceTranslations translations;
    const auto text = [&](Language language, const char* key) { return tr(translations.value(), language, key); };
    const struct {
        Language language;
        std::size_t skipped;
        std::string kept_as;
        std::string reason;
        std::string expected;
    } cases[] = {
        // The copy of the file as it was is made at the first write: not named before.
        {Language::English, 1, "/d/megadatabase.json.orig", "",
         text(Language::English, "explorer_cache_skipped") + " 1. " +
             text(Language::English, "explorer_cache_original_due")},
        {Language::Spanish, 12, "/d/megadatabase.json.orig", "",
         text(Language::Spanish, "explorer_cache_skipped") + " 12. " +
             text(Language::Spanish, "explorer_cache_original_due")},
        {Language::French, 0, "/d/megadatabase.json.rejected", "expected `{` at the start of the file at byte 0",
         text(Language::French, "explorer_cache_set_aside") +
             " /d/megadatabase.json.rejected (expected `{` at the start of the file at byte 0)"},
        {Language::English, 0, "", "Permission denied",
         text(Language::English, "explorer_cache_untouchable") + " /d/megadatabase.json (Permission denied)"},
        {Language::English, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        App app = analysis_app();
        app.locale.language = c.language;
        msg::ExplorerCacheLoaded loaded;
        loaded.skipped = c.skipped;
        loaded.path = "/d/megadatabase.json";
        loaded.kept_as = c.kept_as;
        loaded.unused_reason = c.reason;
        (void)app.update(loaded);
        EXPECT_EQ(app.notice.text, c.expected);
        EXPECT_EQ(app.notice.failure, !c.expected.empty());
    }
    EXPECT_NE(text(Language::Spanish, "explorer_cache_skipped"), text(Language::English, "explorer_cache_skipped"));
}

// A file cut short: the notice says so and how many entries were kept (the
// file's, not those that came in while it was read), then that the file as
// it was is kept before the next write.
TEST(ExplorerCacheLoaded, ACutFileSaysHowManyEntriesWereKept) {
    const testing::SourceTranslations translations;
    const auto text = [&](Language language, const char* key) { return tr(translations.value(), language, key); };
    for (const Language language : {Language::English, Language::Dutch}) {
        App app = analysis_app();
        app.locale.language = language;
        app.explorer.explorer_cache["arrived while reading"] = start_reply();
        msg::ExplorerCacheLoaded loaded;
        loaded.cache = {{kStartFen, start_reply()}, {"8/8/8/8/8/8/8/K1k5 w - - 0 1", start_reply()}};
        loaded.cut = true;
        loaded.skipped = 3;
        loaded.path = "/d/megadatabase.json";
        loaded.kept_as = "/d/megadatabase.json.orig";
        (void)app.update(loaded);
        EXPECT_EQ(app.notice.text, text(language, "explorer_cache_cut") + " 2. " +
                                       text(language, "explorer_cache_skipped") + " 3. " +
                                       text(language, "explorer_cache_original_due"));
        EXPECT_TRUE(app.notice.failure);
        EXPECT_EQ(app.explorer.explorer_cache.size(), 3u);
    }
    EXPECT_NE(text(Language::Dutch, "explorer_cache_cut"), text(Language::English, "explorer_cache_cut"));
}

// The cache notice is its own: a notice that stands is not added to nor
// replaced; the cache's shows with its own subject and colour once that one
// goes, and stays when the other subject succeeds.
TEST(ExplorerCacheLoaded, TheCacheNoticeWaitsBehindAStandingNoticeAndKeepsItsOwnSubject) {
    App app = analysis_app();
    app.notice.confirm("/home/u/game.pgn", "Saved to /home/u/game.pgn");
    const Notice saved = app.notice;
    msg::ExplorerCacheLoaded loaded;
    loaded.skipped = 4;
    loaded.path = "/d/megadatabase.json";
    loaded.kept_as = "/d/megadatabase.json.orig";
    (void)app.update(loaded);
    EXPECT_EQ(app.notice.text, saved.text) << "the standing notice is shown as it was";
    EXPECT_FALSE(app.notice.failure);
    EXPECT_EQ(app.notice.subject, saved.subject);

    (void)app.update(msg::FileWritten{"/home/u/game.pgn", false});
    const std::string cache_text = app.notice.text;
    EXPECT_NE(cache_text.find(" 4. "), std::string::npos) << cache_text;
    EXPECT_TRUE(app.notice.failure) << "a failure's colour, not the confirmation's";
    EXPECT_EQ(app.notice.subject, "megadatabase.json");
    (void)app.update(msg::FileWritten{"/home/u/game.pgn", false});
    EXPECT_EQ(app.notice.text, cache_text) << "another subject's success leaves it";

    // Behind a failure, dismissing that failure shows it.
    App other = analysis_app();
    other.notice.fail("engine", "The engine could not be started");
    (void)other.update(loaded);
    EXPECT_EQ(other.notice.text, "The engine could not be started");
    (void)other.update(msg::DismissNotice{});
    EXPECT_EQ(other.notice.text, cache_text);
    (void)other.update(msg::DismissNotice{});
    EXPECT_TRUE(other.notice.empty());
}

// Entering Training with the explorer on shows a position the cache holds,
// whichever mode came before.
TEST(SetBoardMode, EnteringTrainingShowsTheCachedPosition) {
    for (const BoardMode before : {BoardMode::Puzzle, BoardMode::Analysis, BoardMode::VsEngine}) {
        App app = testing::boot_state_app();
        app.explorer.explorer_shown = true;
        app.explorer.explorer_cache[kStartFen] = start_reply();
        settle(app, msg::SetBoardMode{before});
        settle(app, msg::SetBoardMode{BoardMode::VsPgn});
        EXPECT_EQ(app.board_mode, BoardMode::VsPgn);
        EXPECT_EQ(app.reference.reference_move_rows.size(), 4u) << int(before);
        EXPECT_EQ(app.reference.reference_top_move, "e4") << int(before);
    }
}

// The library loading in the background (at start, or a file chosen) lands
// in Training too: the explorer keeps showing the position, not an empty table.
TEST(SetBoardMode, ALibraryLoadedInTrainingLeavesTheExplorerShowingThePosition) {
    App app = testing::boot_state_app();
    app.explorer.explorer_shown = true;
    app.explorer.explorer_cache[kStartFen] = start_reply();
    settle(app, msg::SetBoardMode{BoardMode::VsPgn});
    ASSERT_EQ(app.reference.reference_move_rows.size(), 4u);
    settle(app, testing::library_loaded(app, parse_pgn_games("[Event \"Club\"]\n\n1. d4 d5 2. c4 e6 1/2-1/2\n"), "club.pgn"));
    EXPECT_EQ(app.library.game_list.size(), 1u);
    EXPECT_EQ(app.reference.reference_move_rows.size(), 4u);
    EXPECT_EQ(app.reference.reference_top_move, "e4");
}

// ---- What the window says when the explorer gives nothing, and the pause
// after "too many requests".

const std::string kE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
const std::string kD4 = "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1";
const std::string kE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";

// The explorer's answer after 1.e4: two replies, 1...e5 the most played.
LichessBookResponse e4_reply() {
    LichessBookResponse reply;
    reply.moves = {{"e7e5", "e5", 120, 160, 90, std::nullopt}, {"c7c5", "c5", 150, 170, 130, std::nullopt}};
    return reply;
}

// Handles the message and each message its tasks defer, as the runtime's
// later turns would; the background work all of them asked for, in order.
std::vector<Work> settle_asking(App& app, Message message) {
    std::deque<Message> queue{std::move(message)};
    std::vector<Work> asked;
    for (int turn = 0; turn < 50 && !queue.empty(); ++turn) {
        const Task task = app.update(std::move(queue.front()));
        queue.pop_front();
        for (const auto& deferred : testing::effects_of<effect::Deferred>(task)) queue.push_back(deferred.message);
        for (const auto& background : testing::effects_of<effect::Background>(task)) asked.push_back(background.work);
    }
    return asked;
}

Work query(const std::string& fen) { return work::QueryExplorer{kExplorerHost, fen}; }
Work walk_query(const std::string& fen, std::uint64_t walk) { return work::BuildMastersBook{kExplorerHost, fen, walk}; }

// The status says why the explorer shows nothing for the position asked
// about, until an answer for the position shown comes; an answer for a
// position the user has left says nothing.
TEST(ExplorerFailure, TheStatusSaysWhatHappenedUntilTheNextReply) {
    const struct {
        ExplorerProblem problem;
        const char* status;
    } cases[] = {
        {ExplorerProblem::NoConnection, "Failed to load the masters explorer. Check internet."},
        {ExplorerProblem::TimedOut, "Failed to load the masters explorer: Lichess did not answer in time."},
        {ExplorerProblem::TokenRefused,
         "Failed to load the masters explorer: Lichess refused the API token. Check settings."},
        {ExplorerProblem::ServerError, "Failed to load the masters explorer: Lichess answered with an error."},
        {ExplorerProblem::BadReply, "Failed to load the masters explorer: the reply could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        App app = analysis_app(kE4);
        ask(app);
        EXPECT_EQ(app.update(msg::ExplorerLoaded{kE4, std::nullopt, ExplorerFailure{c.problem}}), Task::none());
        EXPECT_EQ(app.status.status_text, c.status);
        EXPECT_TRUE(app.reference.reference_move_rows.empty());

        // Asked again, the position's reply clears it.
        ask(app);
        (void)app.update(msg::ExplorerLoaded{kE4, e4_reply()});
        EXPECT_EQ(app.status.status_text, "");
        EXPECT_EQ(app.reference.reference_top_move, "e5");

        // So does a position the cache holds.
        app.game.board = position(kD4);
        ask(app);
        (void)app.update(msg::ExplorerLoaded{kD4, std::nullopt, ExplorerFailure{c.problem}});
        EXPECT_EQ(app.status.status_text, c.status);
        app.game.board = position(kE4);
        settle(app, msg::RequestExplorer{});
        EXPECT_EQ(app.status.status_text, "");

        // A failure for a position the user has left is not theirs.
        app.game.board = position(kD4);
        ask(app);
        app.game.board = position(kE4);
        (void)app.update(msg::ExplorerLoaded{kD4, std::nullopt, ExplorerFailure{c.problem}});
        EXPECT_EQ(app.status.status_text, "");
    }
    // Another status stays when the explorer answers.
    App app = analysis_app(kE4);
    app.status.status_text = "Downloading Master Game...";
    ask(app);
    (void)app.update(msg::ExplorerLoaded{kE4, e4_reply()});
    EXPECT_EQ(app.status.status_text, "Downloading Master Game...");
}

// After "too many requests" nothing is asked, by the user or a walk, until
// the time Lichess named (a minute when it named none) has passed on the
// environment's clock; the status says when the explorer asks again, and
// then it asks for what waited.
TEST(ExplorerPause, NothingIsAskedUntilThePauseLichessAskedForIsOver) {
    using namespace std::chrono_literals;
    const auto clock = std::make_shared<testing::FakeEnvironment>();
    clock->clock = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 4h;
    const auto start = clock->clock;
    {
        SCOPED_TRACE("Retry-After: 120");
        App app = analysis_app(kE4);
        app.environment = clock;
        clock->clock = start;
        EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{query(kE4)});
        EXPECT_EQ(app.update(msg::ExplorerLoaded{kE4, std::nullopt, {ExplorerProblem::RateLimited, 120s}}),
                  Task::of(effect::Timer{1000, msg::ExplorerPauseOver{}}));
        EXPECT_EQ(testing::plain_text(app.status.status_text),
                  "Failed to load the masters explorer: Lichess asked for fewer requests. Asking again in 120 s.");

        // Another position, half a minute later: not asked, and the status says when.
        clock->clock = start + 30s;
        app.game.board = position(kD4);
        EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{});
        EXPECT_EQ(testing::plain_text(app.status.status_text),
                  "Failed to load the masters explorer: Lichess asked for fewer requests. Asking again in \u200790 s.")
            << "as wide as 120";

        // The timer fired early: the pause goes on for what is left.
        clock->clock = start + 119s + 500ms;
        EXPECT_EQ(app.update(msg::ExplorerPauseOver{}), Task::of(effect::Timer{500, msg::ExplorerPauseOver{}}));
        clock->clock = start + 120s;
        EXPECT_EQ(settle_asking(app, msg::ExplorerPauseOver{}), std::vector<Work>{query(kD4)});
        EXPECT_EQ(app.status.status_text, "");
        (void)app.update(msg::ExplorerLoaded{kD4, start_reply()});
        EXPECT_EQ(app.reference.reference_move_rows.size(), 4u);
    }
    {
        SCOPED_TRACE("a walk told to wait, without Retry-After");
        App app = analysis_app();
        app.environment = clock;
        clock->clock = start;
        app.explorer.explorer_cache[kStartFen] = start_reply();
        EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{walk_query(kE4, 1)});
        app.game.board = position(kD4);
        EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{}) << "waits for the walk's request";
        EXPECT_EQ(app.update(msg::MastersBookReply{1, kE4, std::nullopt, {ExplorerProblem::RateLimited, {}}}),
                  Task::of(effect::Timer{1000, msg::ExplorerPauseOver{}}));
        EXPECT_EQ(testing::plain_text(app.status.status_text),
                  "Failed to load the masters explorer: Lichess asked for fewer requests. Asking again in 60 s.")
            << "the user's position waits for the pause too";

        // The user goes to the position the walk waits for: nothing is asked.
        clock->clock = start + 2s;
        app.game.board = position(kE4);
        EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{});
        EXPECT_EQ(testing::plain_text(app.status.status_text),
                  "Failed to load the masters explorer: Lichess asked for fewer requests. Asking again in 58 s.");

        // Once the pause is over, one request serves the user and the walk.
        clock->clock = start + 60s;
        EXPECT_EQ(settle_asking(app, msg::ExplorerPauseOver{}), std::vector<Work>{query(kE4)});
        EXPECT_EQ(settle_asking(app, msg::ExplorerPauseOver{}), std::vector<Work>{}) << "a second timer asks nothing";
        EXPECT_EQ(settle_asking(app, msg::ExplorerLoaded{kE4, e4_reply()}), std::vector<Work>{walk_query(kE4E5, 2)})
            << "one request at a time: the newest walk's first";
        EXPECT_EQ(app.reference.reference_top_move, "e5");
        EXPECT_EQ(app.status.status_text, "");
    }
}

// ---- One request per position: the user's request and a masters-book walk
// share it, and its answer serves both.

TEST(OneRequestPerPosition, TheComputersMoveAndTheWalkShareTheRequestForTheNextPosition) {
    App app = analysis_app();
    app.board_mode = BoardMode::VsPgn;
    app.player_side = PlayerSide::Black;
    app.engine_game_color = chess::Color::Black;
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{query(kStartFen)});

    // The reply starts a walk, whose first request is for the position after
    // the most played move: the move the computer plays at once.
    EXPECT_EQ(settle_asking(app, msg::ExplorerLoaded{kStartFen, start_reply()}), std::vector<Work>{walk_query(kE4, 1)});
    EXPECT_EQ(chess::to_fen(app.game.board), kE4);
    EXPECT_TRUE(app.reference.reference_move_rows.empty()) << "the new position waits for its answer";

    // The walk's answer is the user's: shown, and both walks go on, one
    // request at a time: the newest walk's first.
    EXPECT_EQ(settle_asking(app, msg::MastersBookReply{1, kE4, e4_reply()}), std::vector<Work>{walk_query(kE4E5, 2)});
    EXPECT_EQ(app.reference.reference_top_move, "e5");
    EXPECT_EQ(app.reference.reference_move_rows.size(), 2u);
    EXPECT_EQ(app.explorer.explorer_cache.at(kE4), e4_reply());
}

TEST(OneRequestPerPosition, AWalkReachingAPositionTheUserAskedForWaitsForThatAnswer) {
    App app = analysis_app(kE4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{query(kE4)});

    // Back at the start, which the cache holds: its walk comes to 1.e4 first.
    app.game.board = position(kStartFen);
    app.explorer.explorer_cache[kStartFen] = start_reply();
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{});
    EXPECT_EQ(app.reference.reference_top_move, "e4");

    // The user's answer arrives after they left 1.e4: kept, not shown, and the walk goes on from it.
    EXPECT_EQ(settle_asking(app, msg::ExplorerLoaded{kE4, e4_reply()}), std::vector<Work>{walk_query(kD4, 1)});
    EXPECT_EQ(app.explorer.explorer_cache.at(kE4), e4_reply());
    EXPECT_EQ(app.reference.reference_top_move, "e4");
    EXPECT_EQ(app.reference.reference_move_rows.size(), 4u);
}

// Only the answer to the user's last request is shown, whichever comes first.
TEST(OneRequestPerPosition, ALateAnswerIsShownOnlyForTheUsersLastRequest) {
    App app = analysis_app(kE4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{query(kE4)});
    app.game.board = position(kD4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{}) << "one request at a time";
    app.game.board = position(kE4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{}) << "1.e4 is already asked for";

    LichessBookResponse d4_reply;
    d4_reply.moves = {{"g8f6", "Nf6", 5, 5, 5, std::nullopt}};
    // Not shown, but kept and written like every reply.
    EXPECT_EQ(app.update(msg::ExplorerLoaded{kD4, d4_reply}), Task::of(effect::WriteExplorerCache{kD4, d4_reply}));
    EXPECT_TRUE(app.reference.reference_move_rows.empty());
    (void)app.update(msg::ExplorerLoaded{kE4, e4_reply()});
    EXPECT_EQ(app.reference.reference_top_move, "e5");

    // Hidden, the explorer shows nothing that arrives for it.
    App hidden = analysis_app(kE4);
    ask(hidden);
    (void)hidden.update(msg::ToggleExplorer{});
    EXPECT_EQ(hidden.update(msg::ExplorerLoaded{kE4, e4_reply()}),
              Task::of(effect::WriteExplorerCache{kE4, e4_reply()}));
    EXPECT_TRUE(hidden.reference.reference_move_rows.empty());
    EXPECT_EQ(hidden.explorer.explorer_cache.at(kE4), e4_reply());
}

// ---- One request under way at a time, as the explorer's service asks.

// Clicking through a game while a request is on its way asks nothing for the
// positions passed; the newest is asked once the request under way ends, and
// an answer for a position the user left is kept, not shown.
TEST(OneRequestAtATime, PositionsPassedMeanwhileAreNotAskedTheNewestIsAskedNext) {
    App app = analysis_app(kE4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{query(kE4)});
    for (const std::string& passed : {kE4E5, kD4, std::string(kStartFen)}) {
        app.game.board = position(passed);
        EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{}) << passed;
    }
    app.game.board = position(kD4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{});

    // 1.e4's answer comes: kept, not shown; 1.d4, where the user is, goes next.
    EXPECT_EQ(settle_asking(app, msg::ExplorerLoaded{kE4, e4_reply()}), std::vector<Work>{query(kD4)});
    EXPECT_EQ(app.explorer.explorer_cache.at(kE4), e4_reply());
    EXPECT_TRUE(app.reference.reference_move_rows.empty());
    EXPECT_EQ(app.explorer.explorer_asking, kD4);

    // A failure ends the request too; nothing is asked again by itself.
    EXPECT_EQ(settle_asking(app, msg::ExplorerLoaded{kD4, std::nullopt, {ExplorerProblem::NoConnection}}),
              std::vector<Work>{});
    EXPECT_EQ(app.explorer.explorer_asking, std::nullopt);

    // Back at 1.e4 while 1.d4 is asked again: the position in the cache is
    // shown at once, and 1.d4 is not asked a second time.
    app.game.board = position(kD4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{query(kD4)});
    app.game.board = position(kE4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{});
    EXPECT_EQ(app.reference.reference_top_move, "e5");
}

// A masters-book walk waits its turn: its requests go out one by one, and
// the user's position goes before the walk's next one.
TEST(OneRequestAtATime, TheMastersBookWalkWaitsItsTurn) {
    App app = analysis_app();
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{query(kStartFen)});
    EXPECT_EQ(settle_asking(app, msg::ExplorerLoaded{kStartFen, start_reply()}), std::vector<Work>{walk_query(kE4, 1)});

    // The user goes to 1.d4 while the walk's request for 1.e4 is on its way.
    app.game.board = position(kD4);
    EXPECT_EQ(settle_asking(app, msg::RequestExplorer{}), std::vector<Work>{});
    EXPECT_EQ(settle_asking(app, msg::MastersBookReply{1, kE4, e4_reply()}), std::vector<Work>{query(kD4)});

    // 1.d4's reply starts a walk of its own; the newest walk asks first, the
    // older one waits.
    LichessBookResponse d4_reply;
    d4_reply.moves = {{"g8f6", "Nf6", 5, 5, 5, std::nullopt}};
    const std::string d4_nf6 = "rnbqkb1r/pppppppp/5n2/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 1 2";
    EXPECT_EQ(settle_asking(app, msg::ExplorerLoaded{kD4, d4_reply}), std::vector<Work>{walk_query(d4_nf6, 2)});
    EXPECT_EQ(app.reference.reference_top_move, "Nf6");
    // The newer walk is done; the older goes on, past 1.d4, which the cache holds now.
    EXPECT_EQ(settle_asking(app, msg::MastersBookReply{2, d4_nf6, std::nullopt}),
              std::vector<Work>{walk_query("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1", 1)});
}

// ---- After "too many requests": a full minute's pause at least, counted down.

// Characters, as the status line shows them (UTF-8 decoded).
std::size_t code_points(const std::string& text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The status counts the pause down each second, in a number as wide as the
// first (figure spaces before it), so the line keeps its length; a longer
// wait named meanwhile keeps the timer that ticks.
TEST(ExplorerPause, TheStatusCountsDownAtAFullMinuteAtLeast) {
    using namespace std::chrono_literals;
    const auto clock = std::make_shared<testing::FakeEnvironment>();
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 4h;
    clock->clock = start;
    App app = analysis_app(kE4);
    app.environment = clock;
    const std::string says = "Failed to load the masters explorer: Lichess asked for fewer requests. Asking again in ";
    const std::string figure_space = "\u2007";

    ask(app);
    // Ten seconds named: a full minute all the same.
    EXPECT_EQ(app.update(msg::ExplorerLoaded{kE4, std::nullopt, {ExplorerProblem::RateLimited, 10s}}),
              Task::of(effect::Timer{1000, msg::ExplorerPauseOver{}}));
    EXPECT_EQ(testing::plain_text(app.status.status_text), says + "60 s.");
    const auto length = code_points(app.status.status_text);

    const struct {
        std::chrono::milliseconds at;
        std::string seconds;
        int next_tick;
    } ticks[] = {
        {1000ms, "59", 1000}, {1400ms, "59", 600}, {2000ms, "58", 1000}, {50s, "10", 1000},
        {51s, figure_space + "9", 1000}, {59s + 250ms, figure_space + "1", 750},
    };
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.at.count());
        clock->clock = start + tick.at;
        EXPECT_EQ(app.update(msg::ExplorerPauseOver{}), Task::of(effect::Timer{tick.next_tick, msg::ExplorerPauseOver{}}));
        EXPECT_EQ(testing::plain_text(app.status.status_text), says + tick.seconds + " s.");
        EXPECT_EQ(code_points(app.status.status_text), length) << "the line keeps its length";
    }
    // The pause is made longer by a walk's 429: the running timer goes on.
    EXPECT_EQ(app.update(msg::MastersBookReply{1, kD4, std::nullopt, {ExplorerProblem::RateLimited, 120s}}),
              Task::none());
    clock->clock = start + 60s + 250ms;
    EXPECT_EQ(app.update(msg::ExplorerPauseOver{}), Task::of(effect::Timer{1000, msg::ExplorerPauseOver{}}));
    EXPECT_EQ(testing::plain_text(app.status.status_text), says + "119 s.");
    clock->clock = start + 179s + 250ms;
    EXPECT_EQ(settle_asking(app, msg::ExplorerPauseOver{}), std::vector<Work>{query(kE4)});
    EXPECT_EQ(app.status.status_text, "");
}

// ---- The explorer's failure is said beside a status about the user's game.

TEST(ExplorerFailure, ItDoesNotTakeThePlaceOfTheStatusAboutThePastedGame) {
    App app = analysis_app();
    set_status(app, {});
    app.library.paste_text = "[White \"Anna\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Ke3 Nc6 3. Nf3 1-0";
    std::vector<Work> asked = settle_asking(app, msg::AnalyzePastedPgn{});
    ASSERT_EQ(asked, std::vector<Work>{query(kStartFen)});
    const std::string stopped = "Stopped before 2. Ke3: not a legal move there; the moves before it are loaded.";
    ASSERT_EQ(app.status.status_text, stopped);

    const std::string offline = "Failed to load the masters explorer. Check internet.";
    (void)settle_asking(app, msg::ExplorerLoaded{kStartFen, std::nullopt, {ExplorerProblem::NoConnection}});
    EXPECT_EQ(app.status.status_text, stopped + "\n" + offline);

    // The next position fails too: said once, the game's status kept.
    app.game.board = position(kE4);
    (void)settle_asking(app, msg::RequestExplorer{});
    (void)settle_asking(app, msg::ExplorerLoaded{kE4, std::nullopt, {ExplorerProblem::TimedOut}});
    EXPECT_EQ(app.status.status_text,
              stopped + "\nFailed to load the masters explorer: Lichess did not answer in time.");

    // A reply takes back only what the explorer said.
    (void)settle_asking(app, msg::RequestExplorer{});
    (void)settle_asking(app, msg::ExplorerLoaded{kE4, e4_reply()});
    EXPECT_EQ(app.status.status_text, stopped);
    EXPECT_EQ(app.reference.reference_top_move, "e5");

    // In another language the game's status stays and the explorer's follows it.
    const testing::SourceTranslations translations;
    app.locale.language = Language::French;
    app.game.board = position(kD4);
    (void)settle_asking(app, msg::RequestExplorer{});
    (void)settle_asking(app, msg::ExplorerLoaded{kD4, std::nullopt, {ExplorerProblem::NoConnection}});
    EXPECT_EQ(app.status.status_text,
              stopped + "\n" + tr(translations.value(), Language::French, "explorer_no_connection"));
}

// ---- The copy of the cache file as it was is named once it is there.

TEST(ExplorerCacheCopied, TheNoticeNamesTheCopyOnceItIsThereOrSaysItCouldNotBeMade) {
    const testing::SourceTranslations translations;
    const auto text = [&](const char* key) { return tr(translations.value(), Language::English, key); };
    msg::ExplorerCacheLoaded loaded;
    loaded.skipped = 3;
    loaded.path = "/d/megadatabase.json";
    loaded.kept_as = "/d/megadatabase.json.orig";
    const std::string counts = text("explorer_cache_skipped") + " 3. ";

    App app = analysis_app();
    (void)app.update(loaded);
    EXPECT_EQ(app.notice.text, counts + text("explorer_cache_original_due"));
    EXPECT_EQ(app.notice.text.find(".orig"), std::string::npos) << "no copy is named before it is there";

    // The first write's copy failed (a full disk): said, with why.
    (void)app.update(msg::ExplorerCacheCopied{"/d/megadatabase.json.orig", "No space left on device"});
    EXPECT_EQ(app.notice.text, counts + text("explorer_cache_original_not_kept") +
                                   " /d/megadatabase.json.orig (No space left on device)");
    EXPECT_TRUE(app.notice.failure);
    // A later write made it.
    (void)app.update(msg::ExplorerCacheCopied{"/d/megadatabase.json.orig", ""});
    EXPECT_EQ(app.notice.text, counts + text("explorer_cache_original_kept") + " /d/megadatabase.json.orig");

    // A notice the user dismissed does not come back to say the copy is made;
    // a copy that failed is said again all the same.
    App dismissed = analysis_app();
    (void)dismissed.update(loaded);
    (void)dismissed.update(msg::DismissNotice{});
    (void)dismissed.update(msg::ExplorerCacheCopied{"/d/megadatabase.json.orig", ""});
    EXPECT_TRUE(dismissed.notice.empty());
    App failed = analysis_app();
    (void)failed.update(loaded);
    (void)failed.update(msg::DismissNotice{});
    (void)failed.update(msg::ExplorerCacheCopied{"/d/megadatabase.json.orig", "Permission denied"});
    EXPECT_NE(failed.notice.text.find("(Permission denied)"), std::string::npos);

    // A file set aside needs no copy: news of one changes nothing.
    App aside = analysis_app();
    msg::ExplorerCacheLoaded rejected = loaded;
    rejected.skipped = 0;
    rejected.kept_as = "/d/megadatabase.json.rejected";
    rejected.unused_reason = "expected `{`";
    (void)aside.update(rejected);
    const Notice before = aside.notice;
    (void)aside.update(msg::ExplorerCacheCopied{"/d/megadatabase.json.orig", ""});
    EXPECT_EQ(aside.notice, before);
}

}  // namespace
}  // namespace corvane
