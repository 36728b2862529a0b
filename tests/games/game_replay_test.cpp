// Putting whole games on the board for replay, and the computer's replies
// from the reference lines in VsPgn mode.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "base/channel.h"
#include "update/games/game_replay.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "board/notation.h"
#include "chess/fen.h"
#include "chess/san.h"
#include "core/game_numbers.h"
#include "core/subscription.h"
#include "games/pgn_games.h"
#include "base/service_hosts.h"
#include "support/chess_fixtures.h"
#include "support/san_moves.h"
#include "update/board/game_navigation.h"

namespace corvane {
namespace {

using testing::sq;
using testing::SanMoves;
using Labels = std::map<std::size_t, std::string>;

// The standard start position in FEN. After a library game opens at the start, the engine launch
// and the position sent to the engine are compared against it.
const std::string kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The Opera Game (Morphy, Paris 1858), 17 moves, with a comment and a side line.
const std::string kOperaGame =
    "[Event \"Paris\"]\n[Site \"Paris FRA\"]\n[Date \"1858.??.??\"]\n[White \"Paul Morphy\"]\n"
    "[Black \"Duke Karl / Count Isouard\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 {a passive line} 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 "
    "(7... Qd7 8. Qxb7) 8. Nc3 c6 9. Bg5 b5 10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 "
    "14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0\n";

// The same game with no comments and side lines: 33 plies.
const std::string kOperaMoves =
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6 9. Bg5 b5 "
    "10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8#";

// Wraps the movetext in a one-game PGN with the given tag values and parses it. A parse that does
// not yield exactly one game fails the calling test through EXPECT_EQ, but the helper still
// returns: a default LibraryGame when nothing parsed, otherwise the first game. The default White
// name carries a rating in parentheses, and the replay test expects that name on the board
// unchanged.
LibraryGame library_game(const std::string& movetext, const char* white = "Anna (2210)", const char* black = "Ben",
                         const char* result = "1-0") {
    auto games = parse_pgn_games(fmt::format(
        "[Event \"Club\"]\n[White \"{}\"]\n[Black \"{}\"]\n[Result \"{}\"]\n\n{}\n", white, black, result, movetext));
    EXPECT_EQ(games.size(), 1u) << movetext;
    return games.empty() ? LibraryGame{} : games.front();
}

// Parses each SAN against the current board and pushes it with an evaluation of 0.0, so every
// pushed ply adds a 0.0 to the evaluation history. An ASSERT inside a void helper returns only
// from this helper, so a bad move skips the rest of the moves while the calling test goes on.
void play(App& app, const SanMoves& moves) {
    for (const auto& text : moves) {
        const auto move = chess::parse_san(app.game.board, text);
        ASSERT_TRUE(move.ok()) << text;
        push_move(app, *move, text, 0.0f);
    }
}

// A VsPgn game with the user on `user` and the reference reply `reply`.
App vs_pgn_app(chess::Color user, const SanMoves& moves, std::string reply) {
    App app = testing::boot_state_app();
    // The game starts from the standard position, so history holds one position before any move
    // and n+1 positions after n moves.
    start_game(app, Position::start());
    play(app, moves);
    app.board_mode = BoardMode::VsPgn;
    app.player_side = user == chess::Color::White ? PlayerSide::White : PlayerSide::Black;
    app.engine_game_color = user;
    app.explorer.explorer_shown = true;
    app.reference.reference_top_move = std::move(reply);
    return app;
}

// check_and_make_pgn_move starts its task with this print. The tests compare whole task chains
// against it, and a reply that cannot be played yields this task alone.
const Task kCalled = Task::print("CHECK_AND_MAKE_PGN_MOVE CALLED");

TEST(PgnReply, ComputerAnswersWithTheReferenceMove) {
    testing::SourceTranslations translations;
    // The user is White after 1. e4, so Black is the computer's side and the reference reply Nc6
    // is due.
    App app = vs_pgn_app(chess::Color::White, {"e4"}, "Nc6");
    // Spanish makes the displayed list use the interface's piece letter, while the SAN list keeps
    // the reply as given.
    app.locale.language = Language::Spanish;
    app.game.display_moves_redo = {"d4"};  // left from a take-back
    app.marks.user_arrows = {{sq("a2"), sq("a4")}};
    // An engine arrow and an evaluation of 0.4 are set up. The reply must clear the arrow and
    // append 0.4 to the evaluation history after the two 0.0 values from the start and e4.
    app.engine.analysis.engine_arrows[0] = MoveSquares{sq("g1"), sq("f3")};
    app.engine.analysis.evaluation = 0.4f;
    // A running engine is simulated by a channel of capacity 4, a stored sender and engine_stopped
    // false. With these set, the update sends the new position over the sender instead of
    // producing a relaunch.
    auto queue = make_channel<EngineCommand>(4);
    app.engine.engine_stopped = false;
    app.engine.engine_sender = queue.sender;

    // The launch settings and the identity of the last subscription are snapshots. Comparing them
    // afterwards shows the engine stream is kept, not replaced.
    const EngineLaunch launch = app.engine.engine_launch;
    const std::string engine_stream = subscriptions(app).back().identity;

    // The running engine is told the new position once; it is not restarted.
    const std::string fen = "r1bqkbnr/pppppppp/2n5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2";
    // The expected order is the print, a one-piece sound, the new FEN sent to the running engine,
    // and then a deferred explorer request.
    Task expected = kCalled;
    expected.then(Task::sound(SoundKind::OnePiece));
    expected.then(Task::of(effect::SendToEngine{queue.sender, fen}));
    expected.then(Task::deferred(msg::RequestExplorer{}));
    EXPECT_EQ(app.update(msg::PgnReplyDue{}), expected);
    EXPECT_EQ(subscriptions(app).back().identity, engine_stream);
    EXPECT_EQ(app.engine.engine_launch, launch);

    EXPECT_EQ(chess::to_fen(app.game.board), fen);
    // The three history entries are the start, e4 and Nc6.
    EXPECT_EQ(app.game.history.size(), 3u);
    EXPECT_EQ(app.game.display_moves, (SanMoves{"e4", "Cc6"}));  // the interface's letters
    EXPECT_EQ(app.game.san_moves, (SanMoves{"e4", "Nc6"}));      // the reply as it came
    EXPECT_EQ(app.game.eval_history, (std::vector<float>{0.0f, 0.0f, 0.4f}));
    EXPECT_TRUE(app.game.display_moves_redo.empty());
    EXPECT_TRUE(app.marks.user_arrows.empty());
    EXPECT_FALSE(app.engine.analysis.engine_arrows[0]);
    EXPECT_EQ(app.marks.last_move, (MoveSquares{sq("b8"), sq("c6")}));
}

// Each case must return Task::none and leave the board and history as they were. In the third
// case, e4 e5 leaves White to move, and White is the user's side.
TEST(PgnReply, NothingIsPlayedOutsideTheComputersTurn) {
    const struct {
        const char* name;
        BoardMode mode;
        PlayerSide side;
        SanMoves moves;
    } cases[] = {
        {"both sides are the user's", BoardMode::VsPgn, PlayerSide::BothSides, {"e4"}},
        {"Analysis mode", BoardMode::Analysis, PlayerSide::White, {"e4"}},
        {"the user's turn", BoardMode::VsPgn, PlayerSide::White, {"e4", "e5"}},
    };
    for (const auto& c : cases) {
        App app = vs_pgn_app(chess::Color::White, c.moves, "Nf3");
        app.board_mode = c.mode;
        app.player_side = c.side;
        const Position before = app.game.board;
        EXPECT_EQ(app.update(msg::PgnReplyDue{}), Task::none()) << c.name;
        EXPECT_EQ(app.game.board, before) << c.name;
        // The history holds one entry per played move plus the start position.
        EXPECT_EQ(app.game.history.size(), c.moves.size() + 1) << c.name;
    }
}

// check_and_make_pgn_move is called directly here. The user is Black and no move is played, so
// White, the computer, moves first. Ke2 is blocked by White's own e2 pawn.
TEST(PgnReply, ReplyThatDoesNotPlayIsDropped) {
    // No reply; a square that does not exist; a king move the pawns block.
    for (const char* reply : {"", "Qh9", "Ke2"}) {
        App app = vs_pgn_app(chess::Color::Black, {}, reply);
        EXPECT_EQ(check_and_make_pgn_move(app), kCalled) << reply;
        // Only the start position is in the history, so nothing was pushed.
        EXPECT_EQ(app.game.history.size(), 1u) << reply;
        EXPECT_TRUE(app.game.display_moves.empty()) << reply;
    }
}

// At the end of the database's line the computer has no reply: the status
// line says so instead of the game just stopping.
TEST(PgnReply, TheEndOfTheLineIsSaid) {
    // The computer is Black after 1. e4, and the reply is empty. The status text "Correct!" must
    // be replaced by kEndOfLineStatus, with no move added.
    App app = vs_pgn_app(chess::Color::White, {"e4"}, "");
    app.status.status_text = "Correct!";
    EXPECT_EQ(app.update(msg::PgnReplyDue{}), kCalled);
    EXPECT_EQ(app.status.status_text, kEndOfLineStatus);
    EXPECT_EQ(app.game.history.size(), 2u);
}

// After e4 e5 it is White's move and the redo lists are empty. A step forward here puts in the
// reference move Nf3 as the third ply, in both move lists, and marks its squares.
TEST(PgnReply, StepForwardPlaysTheReplyWithoutTouchingTheRedoLists) {
    testing::SourceTranslations translations;
    App app = vs_pgn_app(chess::Color::White, {"e4", "e5"}, "Nf3");
    app.update(msg::StepForward{});
    EXPECT_EQ(app.game.display_moves, (SanMoves{"e4", "e5", "Nf3"}));
    EXPECT_EQ(app.game.san_moves, (SanMoves{"e4", "e5", "Nf3"}));
    EXPECT_EQ(app.marks.last_move, (MoveSquares{sq("g1"), sq("f3")}));
}

// Index 1 picks the second library game, the 33-ply game without comments. Selecting it leaves
// VsEngine for Analysis, switches the panel to Notation, resets the board to the start and clears
// the arrows, the hint and the engine's text. All plies wait on the redo lists.
TEST(LibraryReplay, GameWaitsOnTheRedoListsFromTheStart) {
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    app.library.game_list = {library_game("1. d4 d5 2. c4"), library_game(kOperaMoves)};
    app.board_mode = BoardMode::VsEngine;
    app.view.panel_tab = PanelTab::ReferenceDb;
    // A game already on the board checks that selecting a library game replaces it instead of
    // continuing from it.
    play(app, {"e4", "c5"});
    app.marks.user_arrows = {{sq("a2"), sq("a4")}};
    app.marks.hint_squares.square = sq("e2");
    app.engine.analysis.eval_text = "+0.3";
    app.engine.analysis.best_move = "g1f3";
    auto queue = make_channel<EngineCommand>(4);
    app.engine.engine_stopped = false;
    app.engine.engine_sender = queue.sender;

    // The explorer is asked about the start at once, so the Reference DB pane
    // is not empty until the first step.
    Task expected = Task::of(effect::SendToEngine{queue.sender, kStartFen});
    expected.then(Task::deferred(msg::RequestExplorer{}));
    EXPECT_EQ(app.update(msg::SelectGame{GameSource::Library, 1}), expected);
    EXPECT_EQ(app.game.white_name, "Anna (2210)");
    EXPECT_EQ(app.game.black_name, "Ben");
    EXPECT_EQ(app.game.game_result_text, "1-0");
    EXPECT_EQ(app.board_mode, BoardMode::Analysis);
    EXPECT_EQ(app.view.panel_tab, PanelTab::Notation);
    EXPECT_EQ(app.game.board, Position::start());
    EXPECT_EQ(app.game.history, std::vector<Position>{Position::start()});
    EXPECT_EQ(app.game.eval_history, std::vector<float>{0.0f});
    EXPECT_TRUE(app.game.display_moves.empty());
    // The redo lists are stacks. 17 White and 16 Black moves make 33 entries, with the next move
    // at the back ("e4") and the last move at the front ("Rd8#").
    EXPECT_EQ(app.game.redo_history.size(), 33u);
    EXPECT_EQ(app.game.san_moves_redo.back(), "e4");
    EXPECT_EQ(app.game.san_moves_redo.front(), "Rd8#");
    EXPECT_EQ(app.game.eval_history_redo.size(), 33u);
    EXPECT_EQ(app.engine.engine_launch.fen, kStartFen);
    EXPECT_TRUE(app.marks.user_arrows.empty());
    EXPECT_EQ(app.marks.hint_squares, HintMark{});
    EXPECT_TRUE(app.engine.analysis.eval_text.empty());
    EXPECT_TRUE(app.engine.analysis.best_move.empty());

    app.update(msg::StepForward{});
    EXPECT_EQ(app.game.display_moves, SanMoves{"e4"});
    EXPECT_EQ(app.marks.last_move, (MoveSquares{sq("e2"), sq("e4")}));
    // step_forward_one returns false once the redo list is empty, so the loop replays every ply.
    // The final FEN has Black to move on move 17, right after the mating Rd8#.
    while (app.game.step_forward_one()) {}
    EXPECT_EQ(chess::to_fen(app.game.board), "1n1Rkb1r/p4ppp/4q3/4p1B1/4P3/8/PPP2PPP/2K5 b k - 1 17");
}

// Without comments, book labels go on plies 0 to 9 of the long game and on all four plies of the
// short one, so the first ten plies at most are labelled. Any comment in the game means no book
// labels at all. Comments are kept verbatim, keyed by the 0-based index of the ply before them,
// and a comment before the first move is joined to the first move's comment with a space.
TEST(LibraryReplay, GamesWithoutCommentsGetBookLabels) {
    const struct {
        const char* name;
        std::string movetext;
        Labels labels;
    } cases[] = {
        {"long game: the first ten plies",
         kOperaMoves,
         {{0, "📖 Book"},
          {1, "📖 Book"},
          {2, "📖 Book"},
          {3, "📖 Book"},
          {4, "📖 Book"},
          {5, "📖 Book"},
          {6, "📖 Book"},
          {7, "📖 Book"},
          {8, "📖 Book"},
          {9, "📖 Book"}}},
        {"short game: every ply", "1. e4 e5 2. Qh5 Nc6", {{0, "📖 Book"}, {1, "📖 Book"}, {2, "📖 Book"}, {3, "📖 Book"}}},
        // A comment belongs to the move before it.
        {"a comment is the only label", "1. e4 e5 {the open game} 2. Nf3", {{1, "the open game"}}},
        {"clock comments stay with their moves",
         "1. c4 {[%clk 0:03:00]} e6 {[%clk 0:02:58]} 2. Nf3",
         {{0, "[%clk 0:03:00]"}, {1, "[%clk 0:02:58]"}}},
        {"a comment before the first move goes with it", "{intro} 1. e4 {best by test} e5", {{0, "intro best by test"}}},
    };
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.library.game_list = {library_game(c.movetext)};
        (void)open_library_game(app, 0);
        EXPECT_EQ(app.game.move_labels, c.labels) << c.name;
    }
}

// Plies are counted from 0. 7... Qe7 is ply 13 and 3... Bg4 is ply 5, so the side line's text and
// the comment are keyed there. The side line's own moves do not enter the redo list, which keeps
// the main line's 33 plies.
TEST(LibraryReplay, SideLinesComeWithTheGame) {
    App app = testing::boot_state_app();
    app.library.game_list = parse_pgn_games(kOperaGame);
    ASSERT_EQ(app.library.game_list.size(), 1u);
    (void)open_library_game(app, 0);
    // The side line is another choice for 7... Qe7 (ply 13), the comment
    // follows 3... Bg4 (ply 5).
    EXPECT_EQ(app.game.saved_lines, (Labels{{13, "7... Qd7 8. Qxb7"}}));
    EXPECT_EQ(app.game.move_labels, (Labels{{5, "a passive line"}}));
    EXPECT_EQ(app.game.redo_history.size(), 33u);
}

TEST(LibraryReplay, MovesStopAtTheFirstOneThatDoesNotPlay) {
    // 2. Bb6 is no legal move; trying 2... Nc6 and the rest on the unchanged
    // position would put the wrong side's moves on the board.
    LibraryGame game = library_game("1. e4 e5");
    // The parsed moves are replaced after parsing, so the list can hold an illegal move that a
    // parser would reject.
    game.moves = {"e4", "e5", "Bb6", "Nc6", "Nf3", "Nf6"};
    App app = testing::boot_state_app();
    app.library.game_list = {game};
    (void)open_library_game(app, 0);
    // Only e4 and e5 reach the redo list, with the next move, e4, at the back.
    EXPECT_EQ(app.game.san_moves_redo, (SanMoves{"e5", "e4"}));
}

// A game set up on its own board is replayed from there, whether chosen in
// the library or downloaded, numbered from its position: here moves that
// would play from the standard start too, and a game with Black to move.
TEST(LibraryReplay, AGameWithAFenTagIsReplayedFromItsPosition) {
    // white_fen is the position after 1. e4 e5, and black_fen the position after 1. e4 e5 2. Nf3,
    // so each game's first move is legal only from its own FEN.
    const std::string white_fen = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
    const std::string black_fen = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
    const struct {
        const char* name;
        std::string fen;
        std::string movetext;
        SanMoves redo;  // top = next move
        // The two cases expect the same first move number. Only the flag differs, matching the
        // side to move in each FEN.
        MoveNumbers numbers;
        std::string end;
    } cases[] = {
        {"White to move", white_fen, "2. Nf3 Nc6 3. Bb5", {"Bb5", "Nc6", "Nf3"}, {2, false},
         "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"},
        {"Black to move", black_fen, "2... Qh4 3. Nxh4", {"Nxh4", "Qh4"}, {2, true},
         "rnb1kbnr/pppp1ppp/8/4p3/4P2N/8/PPPP1PPP/RNBQKB1R b KQkq - 0 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The PGN has SetUp and FEN tags and an unknown result "*", so the game's start comes only
        // from the tag.
        const std::string pgn = "[Event \"Club\"]\n[SetUp \"1\"]\n[FEN \"" + c.fen + "\"]\n\n" + c.movetext + " *\n";
        // Each case runs once through the download path (load_game_for_replay) and once through
        // the library path (open_library_game). Both must end on the same board, history, redo
        // list and numbering.
        for (const bool downloaded : {false, true}) {
            App app = testing::boot_state_app();
            // A move played beforehand shows the loaded game replaces the board instead of being
            // appended to it.
            play(app, {"d4"});
            if (downloaded) {
                (void)load_game_for_replay(app, pgn);
            } else {
                app.library.game_list = parse_pgn_games(pgn);
                ASSERT_EQ(app.library.game_list.size(), 1u);
                (void)open_library_game(app, 0);
            }
            const Position start = chess::parse_fen(c.fen).value();
            EXPECT_EQ(app.game.board, start) << downloaded;
            EXPECT_EQ(app.game.history, std::vector<Position>{start}) << downloaded;
            EXPECT_EQ(app.game.san_moves_redo, c.redo) << downloaded;
            EXPECT_EQ(game_move_numbers(app.game), c.numbers) << downloaded;
            while (app.game.step_forward_one()) {}
            EXPECT_EQ(chess::to_fen(app.game.board), c.end) << downloaded;
        }
    }
}

// The library holds one game, so every index from 1 up is out of range. Each must return
// Task::none and keep the mode, the moves and the default White name from boot.
TEST(LibraryReplay, SelectionOutOfRangeChangesNothing) {
    App app = testing::boot_state_app();
    app.library.game_list = {library_game("1. d4 d5")};
    app.board_mode = BoardMode::VsEngine;
    play(app, {"e4"});
    for (std::size_t index : {std::size_t(1), std::size_t(999), std::size_t(5000)}) {
        EXPECT_EQ(app.update(msg::SelectGame{GameSource::Library, index}), Task::none());
        EXPECT_EQ(app.board_mode, BoardMode::VsEngine);
        EXPECT_EQ(app.game.san_moves, SanMoves{"e4"});
        EXPECT_EQ(app.game.white_name, "White Player");
    }
}

// load_game_for_replay takes the first of the two games in the text. Unlike opening a library
// game, it drops that game's comment and side line. It keeps the evaluation text and the player
// names, which are set when a game is chosen.
TEST(MasterGameReplay, LoadsTheFirstGameWithoutItsNotes) {
    App app = testing::boot_state_app();
    play(app, {"d4"});
    app.game.move_labels = {{0, "Blunder"}};
    app.game.white_name = "Paul Morphy (2690)";
    app.engine.analysis.eval_text = "+0.3";
    // With the engine off, the explorer's question about the start is what follows.
    EXPECT_EQ(load_game_for_replay(app, kOperaGame + "\n[Event \"Second\"]\n\n1. c4 c5 0-1\n"),
              Task::deferred(msg::RequestExplorer{}));

    EXPECT_EQ(app.game.game_result_text, "1-0");
    EXPECT_EQ(app.game.white_name, "Paul Morphy (2690)");  // named when the game was chosen
    EXPECT_EQ(app.board_mode, BoardMode::Analysis);
    EXPECT_TRUE(app.game.move_labels.empty());
    EXPECT_TRUE(app.game.saved_lines.empty());
    EXPECT_EQ(app.engine.analysis.eval_text, "+0.3");
    EXPECT_EQ(app.game.history.size(), 1u);
    EXPECT_EQ(app.game.san_moves_redo.back(), "e4");
    EXPECT_EQ(app.game.san_moves_redo.size(), 33u);

    const Position before = app.game.board;
    // Text without a game yields Task::none and leaves the board and the 33 waiting plies from the
    // previous load.
    EXPECT_EQ(load_game_for_replay(app, "no game here"), Task::none());
    EXPECT_EQ(app.game.board, before);
    EXPECT_EQ(app.game.san_moves_redo.size(), 33u);
}

TEST(MasterGameReplay, TopGameOfTheCachedReplyIsDownloaded) {
    App app = testing::boot_state_app();
    play(app, {"e4", "c5"});
    LichessBookResponse reply;
    reply.topGames = {
        {"aaaa1111", LichessPlayer{"Kasparov, Garry", 2851}, LichessPlayer{"Anand, Viswanathan", 2794}, "white", 1999},
        {"bbbb2222", LichessPlayer{"Carlsen, Magnus", 2882}, LichessPlayer{"Nakamura, Hikaru", 2775}, "draw", 2014},
        {"cccc3333", LichessPlayer{"Tal, Mikhail", std::nullopt}, std::nullopt, "white", 1960},
    };
    // The explorer cache is keyed by the FEN of the current board. The reply for the position
    // after e4 c5 is stored there, so a top-game selection can find it.
    app.explorer.explorer_cache[chess::to_fen(app.game.board)] = reply;

    // The names travel with the request: the player bars stay until the game is there.
    app.game.white_name = "Anna";
    // The third top game has no Black player and no White rating. The request carries the bare
    // White name, the default "Black Player" and request number 1, while the board's names stay
    // until the game arrives.
    EXPECT_EQ(app.update(msg::SelectGame{GameSource::ExplorerTopGame, 2}),
              Task::work(work::FetchMasterGame{std::string(net::kLichessHost), "cccc3333", "Tal, Mikhail",
                                               "Black Player", 1}));
    EXPECT_EQ(app.game.white_name, "Anna");
    EXPECT_EQ(app.status.status_text, "Downloading Master Game...");

    // Names with ratings get the rating in parentheses, and the second request is numbered 2.
    EXPECT_EQ(app.update(msg::SelectGame{GameSource::ExplorerTopGame, 1}),
              Task::work(work::FetchMasterGame{std::string(net::kLichessHost), "bbbb2222", "Carlsen, Magnus (2882)",
                                               "Nakamura, Hikaru (2775)", 2}));

    // Beyond the reply's games, or in a position the cache does not hold.
    app.status.status_text.clear();
    // Index 3 is past the reply's three games. After Nf3 the board's FEN is not in the cache. Both
    // selections return Task::none and leave the status empty.
    EXPECT_EQ(app.update(msg::SelectGame{GameSource::ExplorerTopGame, 3}), Task::none());
    play(app, {"Nf3"});
    EXPECT_EQ(app.update(msg::SelectGame{GameSource::ExplorerTopGame, 0}), Task::none());
    EXPECT_TRUE(app.status.status_text.empty());
}

}  // namespace
}  // namespace corvane
