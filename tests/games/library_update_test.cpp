/*
 * These tests cover how played games are saved or appended as PGN and how the library is filled
 * from a chosen file, the configured database, a database picked in settings, pasted text or
 * fetched games. An update step returns a Task holding either an effect or background work.
 * run_work_of runs that work in place and returns the messages it would send, and feeding them
 * back through update applies the result. Each load carries a request number from library_loads,
 * and an answer to a request older than the latest is dropped. The file tests work under a
 * TempHome and also check writing through write_game_pgn, the stopping of a load, and reading back
 * with an external PGN tool.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "base/channel.h"
#include "update/games/library_update.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "chess/fen.h"
#include "chess/san.h"
#include "games/pgn_games.h"
#include "support/plain_text.h"
#include "support/san_moves.h"
#include "support/shell_command.h"
#include "support/work_messages.h"
#include "io/text/text_file.h"
#include "update/board/game_navigation.h"
#include "effects/work.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::run_shell;
using testing::run_work_of;
using testing::SanMoves;

// Two games: a seven-ply mate, which parses without its "#", and a two-ply draw. Together they
// give nine moves and two distinct results to check.
const std::string kTwoGames =
    "[Event \"Club\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# "
    "1-0\n\n[Event \"Club\"]\n[White \"Ben\"]\n[Black \"Anna\"]\n[Result \"1/2-1/2\"]\n\n1. d4 d5 1/2-1/2\n";

// Each SAN move is parsed on the current board and pushed with evaluation 0.0. A failing ASSERT
// returns only from this helper, skipping the remaining moves.
void play_moves(App& app, const SanMoves& moves) {
    for (const auto& text : moves) {
        const auto move = chess::parse_san(app.game.board, text);
        ASSERT_TRUE(move.ok()) << text;
        push_move(app, *move, text, 0.0f);
    }
}

// Concatenates the moves of all games in order, so a whole library can be compared as one list.
SanMoves moves_of(const std::vector<LibraryGame>& games) {
    SanMoves all;
    for (const auto& game : games)
        for (const auto& move : game.moves) all.push_back(move);
    return all;
}

// The human's colour decides which of White and Black is "Human". The tags come in a fixed order,
// and an empty game writes only the result "*". A save yields one WriteGamePgn with append false.
TEST(LibraryUpdate, ThePlayedGameIsSavedWithTheHumanOnTheUsersSide) {
    const testing::SourceTranslations translations;
    const struct {
        chess::Color human;
        SanMoves moves;
        const char* text;
    } cases[] = {
        {chess::Color::White,
         {"e4", "e5", "Nf3"},
         "[Event \"Vs Engine\"]\n[Site \"Corvane\"]\n[White \"Human\"]\n[Black \"Engine\"]\n[Result \"*\"]\n\n"
         "1. e4 e5 2. Nf3 *\n\n"},
        {chess::Color::Black,
         {"d4", "d5", "c4", "e6"},
         "[Event \"Vs Engine\"]\n[Site \"Corvane\"]\n[White \"Engine\"]\n[Black \"Human\"]\n[Result \"*\"]\n\n"
         "1. d4 d5 2. c4 e6 *\n\n"},
        {chess::Color::White,
         {},
         "[Event \"Vs Engine\"]\n[Site \"Corvane\"]\n[White \"Human\"]\n[Black \"Engine\"]\n[Result \"*\"]\n\n*\n\n"},
    };
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.engine_game_color = c.human;
        play_moves(app, c.moves);
        EXPECT_EQ(app.update(msg::SaveGamePathChosen{"/tmp/g.pgn"}),
                  Task::of(effect::WriteGamePgn{"/tmp/g.pgn", c.text, false}))
            << c.text;
    }

    App app = testing::boot_state_app();
    play_moves(app, {"e4"});
    // An append is flagged true, and its text starts with a newline so it stays apart from the
    // game already in the file.
    EXPECT_EQ(app.update(msg::AppendGamePathChosen{"/tmp/all.pgn"}),
              Task::of(effect::WriteGamePgn{"/tmp/all.pgn",
                                            "\n[Event \"Vs Engine\"]\n[Site \"Tessaroll\"]\n[White \"Human\"]\n"
                                            "[Black \"Engine\"]\n[Result \"*\"]\n\n1. e4 *\n\n",
                                            true}));

    // A game set up from a position carries it, so its moves read as legal.
    App set_up = testing::boot_state_app();
    // The game starts from a set-up position with Black to move on move 30. The saved text gains
    // SetUp and FEN tags after Result, and numbering starts at "30...".
    set_up.game.history = {chess::parse_fen("4k3/8/8/8/8/8/8/R3K3 b Q - 0 30").value()};
    set_up.game.board = set_up.game.history.front();
    // O-O-O with check is legal only from that position, with the rook on a1 and queenside rights,
    // which is why the FEN must travel with the moves.
    play_moves(set_up, {"Kd7", "O-O-O+"});
    EXPECT_EQ(set_up.update(msg::SaveGamePathChosen{"/tmp/s.pgn"}),
              Task::of(effect::WriteGamePgn{
                  "/tmp/s.pgn",
                  "[Event \"Vs Engine\"]\n[Site \"Corvane\"]\n[White \"Human\"]\n[Black \"Engine\"]\n[Result \"*\"]\n"
                  "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 b Q - 0 30\"]\n\n30... Kd7 31. O-O-O+ *\n\n",
                  false}));
}

TEST(LibraryUpdate, DialogsAskForPgnFilesAndACancelChangesNothing) {
    App app = testing::boot_state_app();
    effect::FileDialog save;
    save.answer = msg::SaveGamePathChosen{};
    save.mode = effect::DialogMode::Save;
    save.filters = {{"pgn", {"pgn"}}};
    save.default_name = "game.pgn";
    // The save dialog is the only one with Save mode and a default name. Append adds a title, and
    // open sets only the PGN filter.
    EXPECT_EQ(app.update(msg::SaveGameDialog{}), Task::of(save));

    effect::FileDialog append;
    append.answer = msg::AppendGamePathChosen{};
    append.filters = {{"pgn", {"pgn"}}};
    append.title = "Select PGN file to append game";
    EXPECT_EQ(app.update(msg::AppendGameDialog{}), Task::of(append));
    // dialog_answer puts the chosen path, or nullopt on cancel, into the dialog's answer message.
    EXPECT_EQ(dialog_answer(append, std::string("/g/all.pgn")), Message(msg::AppendGamePathChosen{"/g/all.pgn"}));
    EXPECT_EQ(dialog_answer(append, std::nullopt), Message(msg::AppendGamePathChosen{std::nullopt}));

    effect::FileDialog open;
    open.answer = msg::PgnFileChosen{};
    open.filters = {{"pgn", {"pgn"}}};
    EXPECT_EQ(app.update(msg::OpenPgnFileDialog{}), Task::of(open));

    app.library.library_pgn_text = "kept";
    play_moves(app, {"e4"});
    // A chosen-path message without a path is a cancel. Each yields Task::none and keeps the
    // pasted text.
    EXPECT_EQ(app.update(msg::SaveGamePathChosen{}), Task::none());
    EXPECT_EQ(app.update(msg::AppendGamePathChosen{}), Task::none());
    EXPECT_EQ(app.update(msg::PgnFileChosen{}), Task::none());
    EXPECT_EQ(app.library.library_pgn_text, "kept");
}

// Opening a file reads it on a worker: the update step only starts the work,
// and the text box keeps what the user pasted.
TEST(LibraryUpdate, AChosenFileIsReadInTheBackgroundAndNamedInTheBrowser) {
    const testing::TempHome home;
    std::ofstream("club.pgn") << kTwoGames;
    App app = testing::boot_state_app();
    app.library.library_pgn_text = "pasted";
    app.settings_tab.applied.scramble_key = "key";
    const Task task = app.update(msg::PgnFileChosen{"club.pgn"});
    // The work carries the whole-file read mode, the scramble key from the applied settings and
    // request number 1. The library stays empty until the answer is applied.
    EXPECT_EQ(task, Task::work(work::LoadPgnFile{"club.pgn", PgnFileRead::Whole, "key", 1}));
    EXPECT_TRUE(app.library.library_games.empty());

    auto sent = run_work_of(task);
    ASSERT_EQ(sent.size(), 1u);
    // The worker also makes the game list's copy, so the GUI thread does not.
    const auto* loaded = std::get_if<msg::PgnLoaded>(&sent[0].variant());
    ASSERT_NE(loaded, nullptr);
    // The answer carries the games twice, as the library's games and as the list shown, and the
    // two must be equal.
    EXPECT_EQ(loaded->listed, loaded->games);
    (void)app.update(std::move(sent[0]));
    EXPECT_EQ(app.library.library_pgn_text, "pasted");
    ASSERT_EQ(app.library.library_games.size(), 2u);
    EXPECT_EQ(app.library.game_list, app.library.library_games);
    EXPECT_EQ(app.library.library_games[0].moves, (SanMoves{"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"}));
    EXPECT_EQ(app.library.library_games[1].result, "1/2-1/2");
    EXPECT_EQ(app.library.library_source, "club.pgn");
    // The whole file was read, so no further games are announced.
    EXPECT_FALSE(app.library.library_more_games);
}

// A load that finds nothing never empties the library; it says why.
TEST(LibraryUpdate, ALoadWithoutGamesKeepsTheLibraryAndSaysWhy) {
    const testing::SourceTranslations translations;
    const testing::TempHome home;
    std::ofstream("notes.pgn") << "no games here\n";
    // A FIFO is never waited on (its reader would hold the worker until something wrote to it).
    ASSERT_EQ(::mkfifo("pipe.pgn", 0600), 0);
    const struct {
        const char* name;
        Task task;
        std::string notice;
    } cases[] = {
        {"unreadable file", Task::work(work::LoadPgnFile{"/no/such/games.pgn", PgnFileRead::Whole, ""}),
         "Could not read games.pgn"},
        {"a FIFO", Task::work(work::LoadPgnFile{"pipe.pgn", PgnFileRead::Whole, ""}),
         "Not a file that can be read as PGN (a folder, a pipe or a device): pipe.pgn"},
        {"file without games", Task::work(work::LoadPgnFile{"notes.pgn", PgnFileRead::Whole, ""}),
         "No games found in notes.pgn"},
        {"text without games", Task::work(work::ParsePgnText{"1. Ke2 Ke7", {}}), "No games found in the pasted text."},
    };
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        (void)app.update(testing::library_loaded(app, parse_pgn_games(kTwoGames), "club.pgn"));
        auto sent = run_work_of(c.task);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // The answer to the load asked for after the first.
        if (const auto* loaded = std::get_if<msg::PgnLoaded>(&sent[0].variant())) {
            msg::PgnLoaded later = *loaded;
            later.request = app.library.library_loads.issue();
            sent[0] = std::move(later);
        }
        EXPECT_EQ(app.update(std::move(sent[0])), Task::none()) << c.name;
        EXPECT_EQ(app.library.library_games.size(), 2u) << c.name;
        EXPECT_EQ(app.library.game_list.size(), 2u) << c.name;
        EXPECT_EQ(app.library.library_source, "club.pgn") << c.name;
        EXPECT_EQ(app.notice.text, c.notice) << c.name;
    }

    // "Paste & Analyze" with an empty box starts nothing.
    App app = testing::boot_state_app();
    (void)app.update(testing::library_loaded(app, parse_pgn_games(kTwoGames)));
    (void)app.update(msg::LibraryPgnTextChanged{" \n\t"});
    EXPECT_EQ(app.update(msg::LoadLibraryPgnText{}), Task::none());
    EXPECT_EQ(app.notice.text, "Paste PGN text into the box first.");
    EXPECT_EQ(app.library.library_games.size(), 2u);
}

// Games whose FEN tag does not read are left out, and the notice names the
// first of them; a game whose FEN reads loads from its position.
TEST(LibraryUpdate, GamesWithAnUnreadableFenAreLeftOutAndNamed) {
    const testing::SourceTranslations translations;
    const testing::TempHome home;
    // The bad FEN has no kings, so it does not read.
    const std::string bad = "[Event \"x\"]\n[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n\n";
    // mixed.pgn holds two good games followed by two bad ones. The notice counts the two that were
    // left out and names game 3, the first bad one, counted from 1.
    std::ofstream("mixed.pgn") << kTwoGames << "\n" << bad << bad;
    std::ofstream("bad.pgn") << bad;
    App app = testing::boot_state_app();
    const auto load = [&](Task task) {
        auto sent = run_work_of(task);
        ASSERT_EQ(sent.size(), 1u);
        (void)app.update(std::move(sent[0]));
    };

    load(app.update(msg::PgnFileChosen{"mixed.pgn"}));
    EXPECT_EQ(app.library.library_games.size(), 2u);
    EXPECT_EQ(testing::plain_text(app.notice.text),
              "2 games were not loaded because their FEN tag does not read; the first is game 3 (White has 0 kings, "
              "not one).");

    // When every game is bad, the library from the previous load is kept.
    load(app.update(msg::PgnFileChosen{"bad.pgn"}));
    EXPECT_EQ(app.library.library_games.size(), 2u);  // kept
    EXPECT_EQ(testing::plain_text(app.notice.text),
              "Game 1 was not loaded: its FEN tag does not read (White has 0 kings, not one).");

    const std::string fen = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
    (void)app.update(msg::LibraryPgnTextChanged{"[FEN \"" + fen + "\"]\n\n2... Nc6 3. Bb5 *\n"});
    load(app.update(msg::LoadLibraryPgnText{}));
    ASSERT_EQ(app.library.library_games.size(), 1u);
    EXPECT_EQ(app.library.library_games[0].start_fen, fen);
    EXPECT_EQ(app.library.library_games[0].moves, (SanMoves{"Nc6", "Bb5"}));
    EXPECT_EQ(app.notice.text, "");
}

// A comment that never closes costs its game past the bound of one game's
// text, and the notice says so; the games after the cut load.
TEST(LibraryUpdate, AGameCutShortAtItsBoundIsNamed) {
    const testing::SourceTranslations translations;
    const testing::TempHome home;
    {
        std::ofstream file("lost.pgn");
        // The first game's comment never closes. The 120000 short games after it add several MiB,
        // so the comment runs past the 4 MiB bound for one game's text.
        file << "[White \"Ann\"]\n\n1. e4 {a note never closed\n";
        for (int n = 0; n < 120000; ++n) file << "[White \"P" << n << "\"]\n\n1. d4 d5 2. c4 e6 3. Nc3 Nf6 1-0\n\n";
    }
    App app = testing::boot_state_app();
    auto sent = run_work_of(app.update(msg::PgnFileChosen{"lost.pgn"}));
    ASSERT_EQ(sent.size(), 1u);
    (void)app.update(std::move(sent[0]));
    // The library holds exactly pgn_text_game_limit games. The first keeps its move before the
    // comment, and the second is a complete six-ply game read from the next tags.
    ASSERT_EQ(app.library.library_games.size(), pgn_text_game_limit);
    EXPECT_EQ(app.library.library_games[0].moves, (SanMoves{"e4"}));
    EXPECT_EQ(app.library.library_games[1].moves.size(), 6u);
    EXPECT_EQ(testing::plain_text(app.notice.text),
              "Game 1 was cut short at 4 MiB: a comment or variation in it never closes. Its moves before that are "
              "loaded, and reading went on at the next game's tags.");
}

// A file that holds no PGN text at all, such as an opening book picked by
// mistake, gets the same answer however it is loaded: at start as the
// configured database, picked on the settings page, or opened.
TEST(LibraryUpdate, AFileWithoutTextGetsOneAnswerHoweverItIsLoaded) {
    const testing::SourceTranslations translations;
    const testing::TempHome home;
    {
        // Polyglot entries: key, move, weight, learn; bytes of every value.
        std::ofstream book("book.pgn", std::ios::binary);
        for (std::uint32_t i = 0; i < 4096; ++i) {
            const std::uint64_t key = 0x463b96181691fc9cULL * (i + 1);
            for (int b = 7; b >= 0; --b) book.put(static_cast<char>(key >> (8 * b)));
            for (const std::uint32_t value : {i * 2654435761u, i ^ 0xa5a5u})
                for (int b = 3; b >= 0; --b) book.put(static_cast<char>(value >> (8 * b)));
        }
    }
    const struct {
        const char* name;
        std::function<Task(App&)> start;
    } loads[] = {
        {"the configured database at start",
         [](App& app) {
             app.settings_tab.applied.pgn_database_path = "book.pgn";
             return app.update(msg::LoadPgnDatabase{});
         }},
        {"a database picked on the settings page",
         [](App& app) { return app.update(msg::PgnDatabasePicked{"book.pgn"}); }},
        {"a file opened", [](App& app) { return app.update(msg::PgnFileChosen{"book.pgn"}); }},
    };
    // All three load paths must give the same answer: an empty library and the same "No games
    // found" notice.
    for (const auto& load : loads) {
        SCOPED_TRACE(load.name);
        App app = testing::boot_state_app();
        auto sent = run_work_of(load.start(app));
        ASSERT_EQ(sent.size(), 1u);
        (void)app.update(std::move(sent[0]));
        EXPECT_TRUE(app.library.library_games.empty());
        EXPECT_EQ(app.notice.text, "No games found in book.pgn");
    }
}

TEST(LibraryUpdate, PastedTextIsParsedInTheBackgroundAndEveryLoadReplacesTheLibrary) {
    App app = testing::boot_state_app();
    (void)app.update(msg::LibraryPgnTextChanged{kTwoGames});
    const Task task = app.update(msg::LoadLibraryPgnText{});
    // The work holds its own copy of the pasted text and request number 1.
    EXPECT_EQ(task, Task::work(work::ParsePgnText{kTwoGames, {}, 1}));

    // The text box may change while the work runs; the work has its copy.
    (void)app.update(msg::LibraryPgnTextChanged{"1. c4"});
    auto sent = run_work_of(task);
    ASSERT_EQ(sent.size(), 1u);
    (void)app.update(std::move(sent[0]));
    EXPECT_EQ(moves_of(app.library.library_games), (SanMoves{"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7", "d4", "d5"}));
    EXPECT_EQ(app.library.game_list, app.library.library_games);

    (void)app.update(msg::LibraryPgnTextChanged{"1. c4 e5"});
    // A second load replaces the whole library rather than adding to it.
    auto again = run_work_of(app.update(msg::LoadLibraryPgnText{}));
    ASSERT_EQ(again.size(), 1u);
    (void)app.update(std::move(again[0]));
    EXPECT_EQ(moves_of(app.library.library_games), (SanMoves{"c4", "e5"}));
    EXPECT_EQ(app.library.game_list, app.library.library_games);
}

TEST(LibraryUpdate, TheConfiguredDatabaseIsLoadedOnlyWhenOneIsSet) {
    App app = testing::boot_state_app();
    app.settings_tab.applied.pgn_database_path.reset();
    // With no database path set, the update starts no background work.
    EXPECT_TRUE(testing::effects_of<effect::Background>(app.update(msg::LoadPgnDatabase{})).empty());

    app.settings_tab.applied.pgn_database_path = "/games/db.pgn";
    app.settings_tab.applied.scramble_key = "key";
    const auto loads = testing::effects_of<effect::Background>(app.update(msg::LoadPgnDatabase{}));
    ASSERT_EQ(loads.size(), 1u);
    // The configured database is read in FirstGames mode, unlike a file opened by the user, which
    // is read Whole.
    EXPECT_EQ(loads[0].work, Work(work::LoadPgnFile{"/games/db.pgn", PgnFileRead::FirstGames, "key", 1}));
}

// Each way of loading the library, with games of its own to tell it by.
struct LibraryLoad {
    const char* name;
    std::function<Task(App&)> start;
    SanMoves first_moves;
};

// Writes three PGN files into the current directory, so it must run after a TempHome is in place.
// Each source's games start with different moves, which shows which load filled the library.
std::vector<LibraryLoad> library_loads() {
    std::ofstream("db.pgn") << "[Event \"Club\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n\n1. e4 c5 *\n";
    std::ofstream("opened.pgn") << "[Event \"Club\"]\n[White \"Ben\"]\n[Black \"Anna\"]\n\n1. d4 Nf6 *\n";
    std::ofstream("picked.pgn") << "[Event \"Club\"]\n[White \"Cleo\"]\n[Black \"Dan\"]\n\n1. c4 e5 *\n";
    return {
        {"the configured database at start",
         [](App& app) {
             app.settings_tab.applied.pgn_database_path = "db.pgn";
             return app.update(msg::LoadPgnDatabase{});
         },
         {"e4", "c5"}},
        {"a file opened", [](App& app) { return app.update(msg::PgnFileChosen{"opened.pgn"}); }, {"d4", "Nf6"}},
        {"a database picked on the settings page",
         [](App& app) { return app.update(msg::PgnDatabasePicked{"picked.pgn"}); }, {"c4", "e5"}},
        {"pasted text",
         [](App& app) {
             (void)app.update(msg::LibraryPgnTextChanged{"[Event \"Blitz\"]\n\n1. Nf3 d5 *\n"});
             return app.update(msg::LoadLibraryPgnText{});
         },
         {"Nf3", "d5"}},
        {"fetched Lichess games",
         [](App& app) {
             // The fetch is marked as running before its answer is delivered.
             app.fetchers.lichess_fetching = true;
             return app.update(msg::LichessGamesFetched{"[Event \"Rated Blitz game\"]\n\n1. g3 g6 *\n"});
         },
         {"g3", "g6"}},
    };
}

// Loads finish in any order: a slow file opened first, or the configured
// database at start, may answer after the file the user opened next. The
// load asked for last is the library, whatever answers after it.
TEST(LibraryUpdate, TheLoadAskedForLastWinsWhenAnOlderOneAnswersLast) {
    const testing::TempHome home;
    const auto loads = library_loads();
    // Every ordered pair of the five loads is tried, 20 in all. The later-started load's answer is
    // applied first, then the older answer must return Task::none and leave the library and list
    // unchanged.
    for (const LibraryLoad& older : loads) {
        for (const LibraryLoad& newer : loads) {
            if (&older == &newer) continue;
            SCOPED_TRACE(std::string(older.name) + ", then " + newer.name);
            App app = testing::boot_state_app();
            auto older_answer = run_work_of(older.start(app));
            auto newer_answer = run_work_of(newer.start(app));
            ASSERT_EQ(older_answer.size(), 1u);
            ASSERT_EQ(newer_answer.size(), 1u);
            (void)app.update(std::move(newer_answer[0]));
            EXPECT_EQ(app.update(std::move(older_answer[0])), Task::none());
            EXPECT_EQ(moves_of(app.library.library_games), newer.first_moves);
            EXPECT_EQ(app.library.game_list, app.library.library_games);
        }
    }

    // An older load that found nothing says nothing either.
    App app = testing::boot_state_app();
    // The missing file is asked for first and the opened file second. The failure then answers
    // last and must set no notice and leave the source as "opened.pgn".
    auto missing = run_work_of(app.update(msg::PgnFileChosen{"/no/such/games.pgn"}));
    auto opened = run_work_of(app.update(msg::PgnFileChosen{"opened.pgn"}));
    ASSERT_EQ(missing.size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    (void)app.update(std::move(opened[0]));
    (void)app.update(std::move(missing[0]));
    EXPECT_EQ(app.notice.text, "");
    EXPECT_EQ(app.library.library_source, "opened.pgn");
}

// The bytes a thread has read so far (read(2) and its kind), from its /proc io file.
std::uint64_t bytes_read(const std::string& io_file) {
    std::ifstream io(io_file);
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return 0;
}

// Every load of the library takes the same slot, so the runtime stops the
// older one when a newer starts; a stopped load stops reading its file and
// answers nothing. The file here goes on for a GiB after its first game (a
// hole that reads as zeros), like a slow file far larger than the games kept;
// the load is stopped once it has read a MiB of it.
TEST(LibraryLoadWork, ANewerLoadTakesTheSlotAndAStoppedLoadStopsReading) {
    // A file load and a text parse map to the same library slot, while a master game download has
    // a slot of its own.
    const std::string slot = work_slot(Work(work::LoadPgnFile{"db.pgn", PgnFileRead::FirstGames, "", 1}));
    EXPECT_EQ(slot, work::library_slot);
    EXPECT_EQ(work_slot(Work(work::ParsePgnText{"1. e4 e5 *", {}})), slot);
    EXPECT_EQ(work_slot(Work(work::FetchMasterGame{"https://lichess.org", "kN6d9l2i", "", "", 1})), work::master_game_slot);

    const testing::TempHome home;
    std::ofstream("slow.pgn") << "[Event \"Club\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n\n1. e4 e5 2. Nf3 Nc6\n";
    // Extending the file to 1 GiB leaves a hole after the first game that reads as zeros.
    fs::resize_file("slow.pgn", std::uintmax_t(1) << 30);
    auto channel = make_channel<Message>(100);
    std::atomic<bool> stop{false};
    std::atomic<bool> returned{false};
    std::atomic<pid_t> reader_id{0};
    std::uint64_t read = 0;
    // The reader thread publishes its thread id so the main thread can watch its /proc io file. It
    // records its own bytes read around run_work, so only the load's reads are counted.
    std::thread reader([&] {
        const std::uint64_t before = bytes_read("/proc/thread-self/io");
        reader_id = ::gettid();
        run_work(Work(work::LoadPgnFile{"slow.pgn", PgnFileRead::Whole, "", 1}), channel.sender, stop);
        read = bytes_read("/proc/thread-self/io") - before;
        returned = true;
    });
    while (reader_id == 0) std::this_thread::yield();
    const std::string io = "/proc/self/task/" + std::to_string(reader_id.load()) + "/io";
    const std::uint64_t start = bytes_read(io);
    while (!returned && bytes_read(io) - start < (std::uint64_t(1) << 20)) std::this_thread::yield();
    stop = true;
    reader.join();
    // A bound of 64 MiB, far below the 1 GiB file, shows reading stopped soon after the flag. The
    // empty channel shows a stopped load sends no answer.
    EXPECT_LT(read, std::uint64_t(64) << 20) << "the stopped load read on to the end";
    EXPECT_FALSE(channel.receiver.try_receive()) << "a stopped load answered";
}

// Gives each test a fresh TempHome. file() builds paths inside its work directory.
class LibraryFiles : public ::testing::Test {
protected:
    testing::TempHome home_;
    fs::path file(const char* name) const { return home_.work() / name; }
};

// The whole game on the board (the moves shown and those waiting to be
// replayed) goes to the file in standard SAN, whatever language the board
// shows; the project's reader and pgn-extract read it back without a word.
TEST_F(LibraryFiles, SavedAndAppendedGamesReadBackAsPlayed) {
    const testing::SourceTranslations translations;
    // The test needs the external pgn-extract tool at this path and fails with a hint when it is
    // absent.
    constexpr const char* kPgnExtract = "/usr/games/pgn-extract";
    ASSERT_TRUE(fs::exists(kPgnExtract)) << "install the pgn-extract package";
    const std::string path = file("games.pgn").string();
    // The file already holds text, so the save must replace it, not append to it.
    std::ofstream(path) << "an older file that the save replaces\n";

    // A pasted game opened for analysis: every move waits on the redo list.
    App app = testing::boot_state_app();
    app.locale.language = Language::French;
    (void)app.update(testing::library_loaded(app, parse_pgn_games("1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7")));
    (void)app.update(msg::SelectGame{GameSource::Library, 0});
    for (const auto& write : testing::effects_of<effect::WriteGamePgn>(app.update(msg::SaveGamePathChosen{path})))
        EXPECT_EQ(write_game_pgn(write), std::nullopt);

    // A game played with castling, two moves taken back.
    const SanMoves italian{"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5", "O-O", "Nf6", "d3", "O-O"};
    App played = testing::boot_state_app();
    played.locale.language = Language::Spanish;
    play_moves(played, italian);
    (void)played.update(msg::TakeBack{});
    (void)played.update(msg::TakeBack{});
    // Two take-backs leave 8 plies on the board and 2 waiting to be redone. The appended game must
    // still hold all 10.
    ASSERT_EQ(played.game.redo_history.size(), 2u);
    // The castling move is shown differently in Spanish, which proves the file's SAN does not come
    // from the displayed list.
    ASSERT_NE(played.game.display_moves[6], "O-O");
    // Appending twice gives three games in the file: the saved one and two copies of the played
    // one.
    for (int i = 0; i < 2; ++i)
        for (const auto& write :
             testing::effects_of<effect::WriteGamePgn>(played.update(msg::AppendGamePathChosen{path})))
            EXPECT_EQ(write_game_pgn(write), std::nullopt);

    const auto games = parse_pgn_games(read_text_file(path).value_or(""));
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].moves, (SanMoves{"d4", "d5", "c4", "e6", "Nc3", "Nf6", "Bg5", "Be7"}));
    EXPECT_EQ(games[1].moves, italian);
    EXPECT_EQ(games[2].moves, italian);
    EXPECT_EQ(games[0].white, "Human");

    // -s keeps pgn-extract quiet, and its stderr is merged into the output. Empty output means the
    // tool found nothing to warn about in the file.
    const std::string warnings = run_shell(std::string(kPgnExtract) + " -s -o extracted.pgn " + path + " 2>&1").output;
    EXPECT_EQ(warnings, "");
    const auto extracted = parse_pgn_games(read_text_file("extracted.pgn").value_or(""));
    ASSERT_EQ(extracted.size(), 3u);
    EXPECT_EQ(extracted[0].moves, games[0].moves);
    EXPECT_EQ(extracted[2].moves, italian);
}

TEST_F(LibraryFiles, AppendCreatesAMissingFileAndReportsAFolderThatIsNot) {
    const std::string path = file("new.pgn").string();
    EXPECT_EQ(write_game_pgn({path, "\n[Event \"x\"]\n\n1. e4 *\n\n", true}), std::nullopt);
    EXPECT_EQ(read_text_file(path), "\n[Event \"x\"]\n\n1. e4 *\n\n");
    // The umask can only be read by setting it, so it is set to 0 and restored at once. A created
    // file must have mode 0666 minus that mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0666 & ~mask));

    const std::string nowhere = file("missing/games.pgn").string();
    // A file in a missing folder fails both for append and for overwrite. Each failure names the
    // file with a non-empty reason, and no file is created.
    for (const bool append : {true, false}) {
        const auto failure = write_game_pgn({nowhere, "text", append});
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->file, nowhere);
        EXPECT_FALSE(failure->reason.empty());
    }
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(LibraryFiles, AnAppendThatRunsOutOfRoomLeavesTheFileAsItWas) {
    const std::string path = file("full.pgn").string();
    const std::string before = "[Event \"a\"]\n\n1. e4 *\n\n";
    std::ofstream(path) << before;

    // The file may grow by 10 bytes only: the game's first bytes go in, the
    // rest is refused.
    rlimit old{};
    // The current file size limit is saved so it can be put back after the write.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that writing past the limit fails with an error instead of ending the
    // process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // The limit lets the file grow by only 10 bytes, so the append is partly accepted and then
    // refused.
    tight.rlim_cur = before.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const auto failure = write_game_pgn({path, "\n[Event \"b\"]\n\n1. d4 d5 2. c4 *\n\n", true});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_TRUE(failure.has_value());
    // The file holds exactly its earlier text, so the bytes that did go in were taken out again.
    EXPECT_EQ(read_text_file(path), before);
}

}  // namespace
}  // namespace corvane
