/*
 * Drives a booted board App through update messages and checks game navigation, pasted-PGN
 * loading, move numbering and a case-insensitive substring filter. Most tests boot an app with
 * testing::boot_state_app, set a board mode, and send messages such as PlayUciMove, TakeBack,
 * StepForward, GoToMove, NewGame and AnalyzePastedPgn. They then read the game, marks, library and
 * status fields. The game keeps played positions in history and taken-back ones in redo_history,
 * each with display, SAN and evaluation lists beside it, and expect_in_step checks how their sizes
 * must match. The free functions continuation_text, numbered_line, move_numbers and pasted_players
 * are checked directly against tables of inputs and expected texts.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "update/board/game_navigation.h"

#include <random>

#include "board/move_numbers.h"
#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "core/game_numbers.h"
#include "support/plain_text.h"
#include "text/substring_filter.h"
#include "update/board/game_loading.h"

namespace corvane {
namespace {

// Checks the size rules the game's parallel lists must keep after any message. History holds the
// first position plus one entry per played move, so the display and SAN lists are one shorter
// while evaluations match it. Each redo list matches redo_history one for one, and the board shown
// is the last history entry. The trace is printed with every failure so a random run can be
// replayed by hand.
void expect_in_step(const App& app, const std::string& after) {
    // Asserted first because the size sums and history.back() below need at least one position.
    ASSERT_FALSE(app.game.history.empty()) << after;
    EXPECT_EQ(app.game.display_moves.size() + 1, app.game.history.size()) << after;
    EXPECT_EQ(app.game.san_moves.size() + 1, app.game.history.size()) << after;
    EXPECT_EQ(app.game.eval_history.size(), app.game.history.size()) << after;
    EXPECT_EQ(app.game.display_moves_redo.size(), app.game.redo_history.size()) << after;
    EXPECT_EQ(app.game.san_moves_redo.size(), app.game.redo_history.size()) << after;
    EXPECT_EQ(app.game.eval_history_redo.size(), app.game.redo_history.size()) << after;
    EXPECT_EQ(app.game.board, app.game.history.back()) << after;
}

// Plays a seeded random mix of moves, take-backs, forward steps, jumps and new games, checking the
// list rules after every step; the fixed seed makes any failing trace reproducible.
TEST(GameNavigation, TheParallelListsStayInStepUnderRandomNavigation) {
    testing::SourceTranslations translations;
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        App app = testing::boot_state_app();
        app.board_mode = BoardMode::Analysis;
        std::string trace;
        for (int step = 0; step < 60; ++step) {
            // Ten equally likely actions: 0 to 3 play a random legal move, 4 and 5 take back, 6
            // and 7 step forward, 8 jumps to a ply, 9 starts a new game.
            const int action = std::uniform_int_distribution<int>(0, 9)(random);
            if (action < 4) {
                const auto moves = chess::legal_moves(app.game.board);
                // A mated or stalemated position has no legal move, so that step is skipped
                // without a check.
                if (moves.empty()) continue;
                const auto move = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
                // The move goes in as SAN even though the message is named for UCI; the other
                // tests here send SAN the same way.
                const std::string san = chess::to_san(app.game.board, move);
                trace += " play " + san;
                (void)app.update(msg::PlayUciMove{san});
            } else if (action < 6) {
                trace += " back";
                (void)app.update(msg::TakeBack{});
            } else if (action < 8) {
                trace += " forward";
                (void)app.update(msg::StepForward{});
            } else if (action < 9) {
                // Plies up to 12 can run past the moves the game holds, so jumps beyond the end
                // are exercised as well.
                const auto ply = std::uniform_int_distribution<std::size_t>(0, 12)(random);
                trace += " go " + std::to_string(ply);
                (void)app.update(msg::GoToMove{ply});
            } else {
                trace += " new";
                (void)app.update(msg::NewGame{});
            }
            expect_in_step(app, trace);
            // Stops the whole test at the first broken step, since later steps would only repeat
            // that failure under a longer trace.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Plays ten plies ending with White's queen-side castle and Black's reply, then walks back,
// forward, by jumps and into a side line; the last-move mark must name the move that produced the
// shown position and be empty at the start.
TEST(GameNavigation, TheLastMoveHighlightMarksTheMoveThatLedToTheShownPosition) {
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    // The square names used below are fixed and valid, so the parsed value is taken without a
    // check.
    const auto sq = [](const char* name) { return chess::parse_square(name).value(); };
    // A null from means the mark must be absent; to is then unused.
    const auto expect_mark = [&](const char* from, const char* to, const char* after) {
        if (!from) {
            EXPECT_FALSE(app.marks.last_move.has_value()) << after;
            return;
        }
        EXPECT_TRUE(app.marks.last_move.has_value()) << after;
        EXPECT_EQ(app.marks.last_move.value().from, sq(from)) << after;
        EXPECT_EQ(app.marks.last_move.value().to, sq(to)) << after;
    };
    for (const char* move : {"d4", "d5", "Bf4", "Nc6", "Nc3", "Nf6", "Qd2", "e6", "O-O-O", "Be7"})
        (void)app.update(msg::PlayUciMove{move});
    expect_mark("f8", "e7", "the last move played");

    (void)app.update(msg::TakeBack{});
    expect_mark("e1", "c1", "take back: the king's castling step, not the rook's square");
    (void)app.update(msg::TakeBack{});
    expect_mark("e7", "e6", "take back twice");
    (void)app.update(msg::StepForward{});
    expect_mark("e1", "c1", "step forward");
    (void)app.update(msg::GoToMove{1});
    // GoToMove counts plies from the first position: ply 1 shows the board after 1. d4, and ply 0
    // the start with no mark.
    expect_mark("d2", "d4", "go to the first move");
    (void)app.update(msg::GoToMove{0});
    expect_mark(nullptr, nullptr, "go to the start");
    (void)app.update(msg::GoToMove{4});
    // Ply 4 is after d4 d5 Bf4 Nc6, so the mark is Black's knight step from b8 to c6.
    expect_mark("b8", "c6", "go forward");
    (void)app.update(msg::GoToMove{9});
    (void)app.update(msg::PlayUciMove{"Bd6"});  // a side line: its own move
    expect_mark("f8", "d6", "a side line");
    // Ten take-backs undo all ten plies now played, back to the first position.
    for (int i = 0; i < 10; ++i) (void)app.update(msg::TakeBack{});
    expect_mark(nullptr, nullptr, "taken back to the start");
}

// continuation_text numbers a run of SAN moves by its zero-based first ply from the standard
// start: an even ply opens with a White number, an odd one with the N... form, and no moves give
// empty text. Example: ply 4 is White's third move, so Bb5 becomes 3. Bb5.
TEST(GameNavigation, TheReplacedContinuationIsWrittenWithMoveNumbers) {
    const struct {
        std::vector<std::string> moves;
        std::size_t first_ply;
        const char* text;
    } cases[] = {
        {{"e4", "e5", "Nf3"}, 0, "1. e4 e5 2. Nf3"},
        {{"e5", "Nf3", "Nc6"}, 1, "1...e5 2. Nf3 Nc6"},
        {{"Bb5"}, 4, "3. Bb5"},
        {{}, 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(continuation_text(c.moves, c.first_ply), c.text) << c.text;
}

// The numbers follow the first position: its full-move number, and an empty
// White half for a game that starts with Black to move.
TEST(GameNavigation, MoveNumbersFollowTheFirstPosition) {
    // Falls back to the start position when a FEN fails to parse, so the table still runs while
    // the failed parse is reported.
    const auto position = [](const char* fen) {
        const auto parsed = chess::parse_fen(fen);
        EXPECT_TRUE(parsed.ok()) << fen;
        return parsed.ok() ? *parsed : chess::Position::start();
    };
    const char* black_at_8 = "r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8";
    // MoveNumbers pairs the first full-move number with whether the first listed entry is Black's
    // half. With a placeholder entry the list starts on White's half even when Black is to move,
    // which is why black_at_8 gives {8, false} with one and {8, true} without.
    const struct {
        const char* fen;
        bool placeholder;
        MoveNumbers numbers;
    } starts[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, {1, false}},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", false, {1, true}},
        {black_at_8, false, {8, true}},
        {black_at_8, true, {8, false}},  // the placeholder stands for White's move
        {"r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9", false, {9, false}},
        {"4k3/8/8/8/8/8/8/4K3 b - - 0 0", false, {1, true}},  // move 0 counts as 1
    };
    for (const auto& c : starts) EXPECT_EQ(move_numbers(position(c.fen), c.placeholder), c.numbers) << c.fen;

    // numbered_line counts first_ply from the game's first position. With {8, true} ply 0 is
    // Black's half of move 8, so ply 1 is 9. f4 and ply 2 is 9...Qc7; with {16, false} ply 1 is
    // Black's half of 16.
    const struct {
        std::vector<std::string> moves;
        std::size_t first_ply;
        MoveNumbers numbers;
        const char* text;
    } lines[] = {
        {{"e5", "Nf3", "Nc6"}, 0, {1, true}, "1...e5 2. Nf3 Nc6"},
        {{"Be7", "f4", "Qc7"}, 0, {8, true}, "8...Be7 9. f4 Qc7"},
        {{"f4", "Qc7"}, 1, {8, true}, "9. f4 Qc7"},
        {{"Qc7"}, 2, {8, true}, "9...Qc7"},
        {{"Bxg4", "Qxg4"}, 1, {16, false}, "16...Bxg4 17. Qxg4"},
    };
    for (const auto& c : lines) EXPECT_EQ(numbered_line(c.moves, c.first_ply, c.numbers), c.text) << c.text;
}

// Ratings are added in parentheses after the name, and a missing name gives White Player or Black
// Player. The cases cover tags on one line, CRLF endings and escaped quotes, and show that a tag
// inside a brace comment is not read. In the two-game text, the second game's B wins over the
// first game's A.
TEST(PastedGame, PlayerTagsGiveTheNamesWithRatings) {
    const struct {
        const char* text;
        const char* white;
        const char* black;
    } cases[] = {
        {"[White \"A\"]\n[WhiteElo \"1850\"]\n[Black \"B\"]\n", "A (1850)", "B"},
        {"[Black \"B\"]\r\n[BlackElo \"2100\"]\r\n", "White Player", "B (2100)"},
        {"1. e4 e5", "White Player", "Black Player"},
        {"[White \"Morphy\"] [Black \"Duke Karl\"] [BlackElo \"2100\"] 1.e4 e5 2.Nf3 d6", "Morphy",
         "Duke Karl (2100)"},
        {"[White \"Anna \\\"the Rook\\\"\"]\n\n1. e4 {[Black \"Carl\"]} *\n", "Anna \"the Rook\"", "Black Player"},
        {"[White \"A\"]\n\n*\n[White \"B\"]\n\n1. e4 *\n", "B", "Black Player"},
    };
    for (const auto& c : cases) {
        const auto players = pasted_players(c.text);
        EXPECT_EQ(players.white, c.white) << c.text;
        EXPECT_EQ(players.black, c.black) << c.text;
    }
}

TEST(PastedGame, ATagLineFullOfClosingMarksIsReadWhole) {
    // Millions of marks: every one goes, in one pass.
    std::string line = "[White \"Carlsen";
    // About four million characters of closing quote-bracket pairs follow the name.
    for (int i = 0; i < 2'000'000; ++i) line += "\"]";
    line += "\"]\n";
    EXPECT_EQ(pasted_players(line).white, "Carlsen");
    // The name ends at its first closing quote and bracket; the text after it is dropped.
    EXPECT_EQ(pasted_players("[White \"A\"]\"]B\"]\n").white, "A");
}

// Pastes a game whose third ply, 2. Ke3, is illegal. The moves before it load, the board rewinds
// to the start with them on the redo stack, and the app leaves VsEngine for Analysis with no
// training or course view.
TEST(PastedGame, LoadsUpToTheFirstIllegalMoveRewoundForReplay) {
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::VsEngine;
    // Stale state set beforehand, so the load can be seen to clear it.
    app.game.saved_lines = {{2, "x"}};
    app.game.saved_main_game = SavedGame{};
    app.game.move_labels = {{0, "label"}};
    app.marks.selection = 12;
    app.library.paste_text =
        "[White \"Anna\"]\n[WhiteElo \"2000\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Ke3 Nc6 3. Nf3 1-0";
    (void)app.update(msg::AnalyzePastedPgn{});

    EXPECT_EQ(app.game.white_name, "Anna (2000)");
    EXPECT_EQ(app.game.game_result_text, "1-0");
    EXPECT_EQ(app.board_mode, BoardMode::Analysis);
    EXPECT_FALSE(app.view.training_shown || app.view.course_shown);
    EXPECT_EQ(app.game.history.size(), 1u);
    EXPECT_EQ(app.game.board, Position::start());
    EXPECT_EQ(app.game.san_moves_redo, (std::vector<std::string>{"e5", "e4"}));  // top = next move
    EXPECT_EQ(app.status.status_text, "Stopped before 2. Ke3: not a legal move there; the moves before it are loaded.");
    EXPECT_TRUE(app.game.saved_lines.empty() && app.game.move_labels.empty());
    EXPECT_FALSE(app.game.saved_main_game || app.marks.selection.has_value());
    // The pasted game is also kept as one library game and listed once.
    ASSERT_EQ(app.library.library_games.size(), 1u);
    EXPECT_EQ(app.library.game_list.size(), 1u);

    (void)app.update(msg::StepForward{});
    (void)app.update(msg::StepForward{});
    EXPECT_EQ(app.game.san_moves, (std::vector<std::string>{"e4", "e5"}));
    (void)app.update(msg::StepForward{});
    // The third step finds the redo stack empty, so history stays at the start plus two moves.
    EXPECT_EQ(app.game.history.size(), 3u);

    // Text with no game changes nothing; a later plain game with no tags clears the status and
    // resets White to its default name.
    app.library.paste_text = "no game here";
    (void)app.update(msg::AnalyzePastedPgn{});
    EXPECT_EQ(app.game.history.size(), 3u);  // nothing changes
    app.library.paste_text = "1. d4 d5";
    (void)app.update(msg::AnalyzePastedPgn{});
    EXPECT_TRUE(app.status.status_text.empty());
    EXPECT_EQ(app.game.white_name, "White Player");
}

// Analyze with text that loads no game leaves the game, its players and its
// result as they were, and the status says why nothing was loaded.
TEST(PastedGame, TextWithoutAGameKeepsTheGameAndItsPlayersAndSaysWhy) {
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    // A three-ply game is loaded first, so each failing paste below can be checked against it.
    app.library.paste_text = "[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0";
    (void)app.update(msg::AnalyzePastedPgn{});
    ASSERT_EQ(app.game.san_moves_redo.size(), 3u);

    // 5 MB of garbage with no token a move could start with.
    std::string garbage;
    std::mt19937 random(41);
    // These characters hold no file letter, piece letter, castling O or digit, so no token can
    // start a move.
    const std::string_view letters = "XYZWUVTSJ%&@|~^ \n";
    while (garbage.size() < 5'000'000) garbage += letters[random() % letters.size()];
    // Shared by every case below except the FEN one and the blank box.
    const std::string no_game = "Nothing was loaded: the text holds no game whose first move is legal.";
    const struct {
        const char* name;
        std::string text;
        std::string status;
    } cases[] = {
        {"nonsense", "hello there, no chess today", no_game},
        {"a big garbage paste", garbage, no_game},
        {"an illegal first move under other players", "[White \"Carl\"]\n[Black \"Dora\"]\n\n1. e5 e4 *", no_game},
        {"a FEN tag that does not read",
         "[White \"Carl\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *",
         "Game 1 was not loaded: its FEN tag does not read (White has 0 kings, not one)."},
        {"a blank box", " \n\t", "Paste PGN text into the box first."},
    };
    // Each failed paste must keep players, result, redo moves and the single library game, and set
    // its own status, compared after plain_text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.library.paste_text = c.text;
        (void)app.update(msg::AnalyzePastedPgn{});
        EXPECT_EQ(app.game.white_name, "Anna");
        EXPECT_EQ(app.game.black_name, "Ben");
        EXPECT_EQ(app.game.game_result_text, "1-0");
        EXPECT_EQ(app.game.san_moves_redo.size(), 3u);
        EXPECT_EQ(app.library.library_games.size(), 1u);
        EXPECT_EQ(testing::plain_text(app.status.status_text), c.status);
    }
    // The next game that loads clears the word.
    app.library.paste_text = "1. d4 d5";
    (void)app.update(msg::AnalyzePastedPgn{});
    EXPECT_EQ(app.status.status_text, "");
}

// A game with a FEN tag loads on its position, numbered from its side to
// move and move number; a game left out for its FEN is named.
TEST(PastedGame, AGameFromASetUpPositionLoadsThereNumberedFromItsFen) {
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    // Black to move at full move 2.
    const std::string fen = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
    app.library.paste_text = "[White \"Anna\"]\n[Black \"Ben\"]\n[SetUp \"1\"]\n[FEN \"" + fen +
                             "\"]\n\n2... Qh4 3. Nxh4 Kd6 4. Nf3 0-1\n";
    (void)app.update(msg::AnalyzePastedPgn{});
    EXPECT_EQ(app.game.white_name, "Anna");
    EXPECT_EQ(app.game.board, chess::parse_fen(fen).value());
    // History holds only the FEN position: the game starts there, not from the standard start.
    EXPECT_EQ(app.game.history, std::vector<Position>{app.game.board});
    EXPECT_EQ(app.game.san_moves_redo, (std::vector<std::string>{"Nxh4", "Qh4"}));
    EXPECT_EQ(app.status.status_text, "Stopped before 3...Kd6: not a legal move there; the moves before it are loaded.");
    // Numbering starts at move 2 with Black to move.
    EXPECT_EQ(game_move_numbers(app.game), (MoveNumbers{2, true}));
    ASSERT_EQ(app.library.library_games.size(), 1u);
    EXPECT_EQ(app.library.library_games[0].start_fen, fen);

    // The first game's FEN has seven ranks, so that game is left out and named by its number while
    // the second one loads from the standard start.
    app.library.paste_text = "[Event \"bad\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1\"]\n\n1. e4 *\n\n"
                             "[Event \"good\"]\n[White \"Carl\"]\n\n1. d4 *\n";
    (void)app.update(msg::AnalyzePastedPgn{});
    EXPECT_EQ(app.game.white_name, "Carl");
    EXPECT_EQ(app.game.board, Position::start());
    EXPECT_EQ(app.game.san_moves_redo, std::vector<std::string>{"d4"});
    EXPECT_EQ(testing::plain_text(app.status.status_text),
              "Game 1 was not loaded: its FEN tag does not read (the piece placement has fewer than 8 ranks).");
}

// Matches ignore case, non-ASCII letters included (ANDú finds Ñandú), the input order is kept, and
// an empty needle keeps every entry.
TEST(SubstringFilter, KeepsMatchesInOrderIgnoringCase) {
    const std::vector<std::string> books = {"Sicilian.bin", "french.bin", "Caro-Kann.BIN", "Ñandú.bin"};
    EXPECT_EQ(filter_by_substring(books, "BIN"), books);
    EXPECT_EQ(filter_by_substring(books, "AN"),
              (std::vector<std::string>{"Sicilian.bin", "Caro-Kann.BIN", "Ñandú.bin"}));
    EXPECT_EQ(filter_by_substring(books, "fRe"), std::vector<std::string>{"french.bin"});
    EXPECT_EQ(filter_by_substring(books, "ANDú"), std::vector<std::string>{"Ñandú.bin"});
    EXPECT_TRUE(filter_by_substring(books, "zz").empty());
    EXPECT_EQ(filter_by_substring(books, ""), books);
}

}  // namespace
}  // namespace corvane
