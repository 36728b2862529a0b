// Next-move statistics of the game library for the position on the board.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "update/board/reference_stats.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "chess/position_key.h"
#include "chess/san.h"
#include "games/pgn_games.h"
#include "support/chess_fixtures.h"
#include "update/board/game_navigation.h"

namespace corvane {
namespace {

using testing::sq;
using Squares = std::vector<std::pair<Square, Square>>;
using Lines = std::vector<ReferenceGameLine>;

// Builds one minimal PGN game: five tags, a blank line, the movetext with the result repeated as
// its termination, then a blank line, so several calls can be joined into one text.
std::string game_pgn(const char* white, const char* black, const char* result, const char* date, const char* moves) {
    return fmt::format("[Event \"Club\"]\n[Date \"{}\"]\n[White \"{}\"]\n[Black \"{}\"]\n[Result \"{}\"]\n\n{} {}\n\n",
                       date, white, black, result, moves, result);
}

// Five club games: two Ruy Lopez moves orders (one by transposition), a
// Sicilian, a Queen's Gambit and an unfinished Petrov.
std::vector<LibraryGame> club_library() {
    // The order of these five games fixes their library indices 0 to 4, which the expected game
    // lines in the tests below refer to.
    const std::string text = game_pgn("Anna", "Ben", "1-0", "2023.04.01", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6") +
                             game_pgn("Carl", "Dora", "0-1", "2022.11.12", "1. e4 c5 2. Nf3 d6 3. d4 cxd4") +
                             game_pgn("Ben", "Anna", "1/2-1/2", "2023.05.20", "1. d4 d5 2. c4 e6 3. Nc3 Nf6") +
                             game_pgn("Eve", "Finn", "*", "2024.01.07", "1. e4 e5 2. Nf3 Nf6 3. Nxe5 d6") +
                             game_pgn("Gus", "Hana", "1-0", "2021.09.30", "1. Nf3 Nc6 2. e4 e5 3. Bc4 Bc5");
    auto games = parse_pgn_games(text);
    // A count other than five would shift those indices, so it is checked where the library is
    // made.
    EXPECT_EQ(games.size(), 5u);
    return games;
}

// An Analysis board after `moves` from the start, with the library set.
App board_after(const std::vector<std::string>& moves, std::vector<LibraryGame> library) {
    // Each SAN is read against the current board. One that fails to read is reported and skipped,
    // so later moves are read from the board as it stands. The library is assigned after the
    // moves, and each test computes the statistics itself by calling reference_db_stats.
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    start_game(app, Position::start());
    for (const auto& text : moves) {
        const auto move = chess::parse_san(app.game.board, text);
        EXPECT_TRUE(move.ok()) << text;
        if (move) push_move(app, *move, text, 0.0f);
    }
    app.library.library_games = std::move(library);
    return app;
}

// A game that only matters for its first move and result.
LibraryGame first_move_game(const std::string& move, const std::string& result, const std::string& white = "A") {
    LibraryGame game;
    game.white = white;
    game.result = result;
    game.moves = {move};
    game.position_hashes = {0};
    return game;
}

// At the start 1. e4 is played by games 0, 1 and 3, 1. d4 by game 2 and 1. Nf3 by game 4, so e4
// leads with 3, and d4, met first in game 2, comes before Nf3. Shares are from White's side over
// all games of the move: for e4, game 0's 1-0 is W and game 1's 0-1 is L, each 1 of 3 or 33%.
// Squares follow the row order, and every game reaching the position gets a line.
TEST(ReferenceStats, StartPositionCountsEveryFirstMove) {
    App app = board_after({}, club_library());
    reference_db_stats(app);

    EXPECT_EQ(app.reference.reference_top_move, "e4");
    EXPECT_EQ(app.reference.reference_summary, "e4 (3), d4 (1), Nf3 (1)");
    ASSERT_EQ(app.reference.reference_move_rows.size(), 3u);
    EXPECT_EQ(app.reference.reference_move_rows[0].results_text,
              "W:33% D:0% L:33%");  // the "*" game counts in games only
    EXPECT_EQ(app.reference.reference_move_rows[1].results_text, "W:0% D:100% L:0%");
    EXPECT_EQ(app.reference.reference_move_rows[2].results_text, "W:100% D:0% L:0%");
    EXPECT_EQ(app.reference.reference_next_squares,
              (Squares{{sq("e2"), sq("e4")}, {sq("d2"), sq("d4")}, {sq("g1"), sq("f3")}}));
    EXPECT_EQ(app.reference.reference_game_lines, (Lines{{"Anna vs Ben (1-0) [2023]", GameSource::Library, 0},
                                                         {"Carl vs Dora (0-1) [2022]", GameSource::Library, 1},
                                                         {"Ben vs Anna (1/2-1/2) [2023]", GameSource::Library, 2},
                                                         {"Eve vs Finn (*) [2024]", GameSource::Library, 3},
                                                         {"Gus vs Hana (1-0) [2021]", GameSource::Library, 4}}));
}

TEST(ReferenceStats, PositionIsFoundWhateverTheMoveOrder) {
    // 1. e4 e5 2. Nf3 Nc6 is reached by game 0 and, through 1. Nf3 Nc6 2. e4 e5, by game 4.
    App app = board_after({"e4", "e5", "Nf3", "Nc6"}, club_library());
    // Each of the two games adds the move it played next, so Bb5 and Bc4 count once each and both
    // games get a line.
    reference_db_stats(app);
    EXPECT_EQ(app.reference.reference_summary, "Bb5 (1), Bc4 (1)");
    EXPECT_EQ(app.reference.reference_next_squares, (Squares{{sq("f1"), sq("b5")}, {sq("f1"), sq("c4")}}));
    EXPECT_EQ(app.reference.reference_game_lines, (Lines{{"Anna vs Ben (1-0) [2023]", GameSource::Library, 0},
                                                         {"Gus vs Hana (1-0) [2021]", GameSource::Library, 4}}));
}

TEST(ReferenceStats, AGameCountsItsFirstVisitOnly) {
    // The knights go out and back: the position after 2. Nf3 comes twice.
    auto games = parse_pgn_games(
        game_pgn("Ida", "Jon", "0-1", "2020.02.02", "1. e4 e5 2. Nf3 Nf6 3. Ng1 Ng8 4. Nf3 Nc6 5. Bc4"));
    ASSERT_EQ(games.size(), 1u);
    App app = board_after({"e4", "e5", "Nf3"}, games);
    reference_db_stats(app);
    // After 4. Nf3 the knights stand as after 2. Nf3 with Black to move, so the position comes
    // back. Only the move after the first visit, 2... Nf6, is counted, and the game's 0-1 enters
    // once, as a 100% loss share.
    EXPECT_EQ(app.reference.reference_summary, "Nf6 (1)");
    EXPECT_EQ(app.reference.reference_move_rows.at(0).results_text, "W:0% D:0% L:100%");
}

TEST(ReferenceStats, NothingIsCountedWhereNoGameGoesOn) {
    const struct {
        const char* name;
        std::vector<std::string> moves;
        std::vector<LibraryGame> library;
    } cases[] = {
        {"empty library", {}, {}},
        {"the position ends game 0", {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6"}, club_library()},
        {"no game reaches the position", {"a4"}, club_library()},
    };
    // Every output field must stay empty in all three cases: with no games, where game 0's last
    // move 4... Nf6 leaves no next move, and after 1. a4, which no library game plays.
    for (const auto& c : cases) {
        App app = board_after(c.moves, c.library);
        reference_db_stats(app);
        EXPECT_TRUE(app.reference.reference_top_move.empty()) << c.name;
        EXPECT_TRUE(app.reference.reference_summary.empty()) << c.name;
        EXPECT_TRUE(app.reference.reference_move_rows.empty()) << c.name;
        EXPECT_TRUE(app.reference.reference_game_lines.empty()) << c.name;
        EXPECT_TRUE(app.reference.reference_next_squares.empty()) << c.name;
    }
}

TEST(ReferenceStats, BoardSetUpFromAnotherPositionIsNotTakenForTheStart) {
    // A position taken over from a puzzle is a game's only entry, like the start.
    App app = board_after({}, club_library());
    // The FEN is the position after 1. e4 e5 2. Nf3 Nc6, so the same two games as in
    // PositionIsFoundWhateverTheMoveOrder are found, not the first moves counted at the standard
    // start.
    start_game(app, testing::position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"));
    reference_db_stats(app);
    EXPECT_EQ(app.reference.reference_summary, "Bb5 (1), Bc4 (1)");
}

// A game from a set-up position is counted on its real positions: its first
// move at its own start (not the standard start), its later ones wherever
// the board reaches the same position.
TEST(ReferenceStats, AGameFromItsFenIsCountedOnItsOwnPositions) {
    // The game's FEN tag puts its start after 1. e4 e5, and its movetext begins with 2. Nf3.
    const char* after_e4_e5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
    auto games = parse_pgn_games(std::string("[White \"Kai\"]\n[Black \"Lea\"]\n[Result \"1-0\"]\n[FEN \"") +
                                 after_e4_e5 + "\"]\n\n2. Nf3 Nc6 3. Bc4 1-0\n");
    ASSERT_EQ(games.size(), 1u);
    const struct {
        const char* name;
        std::vector<std::string> moves;
        std::string summary;
    } cases[] = {
        {"the standard start", {}, ""},
        {"its start reached by moves", {"e4", "e5"}, "Nf3 (1)"},
        {"after its first moves", {"e4", "e5", "Nf3", "Nc6"}, "Bc4 (1)"},
        {"where the same moves from the start would lead", {"Nf3", "Nc6"}, ""},
    };
    // From the standard start the game gives nothing, since its first move was not played there.
    // After 1. e4 e5 the board stands on the game's start. 1. Nf3 Nc6 from the standard start
    // reaches a different position from the game's, so it is not matched.
    for (const auto& c : cases) {
        App app = board_after(c.moves, games);
        reference_db_stats(app);
        EXPECT_EQ(app.reference.reference_summary, c.summary) << c.name;
    }
    // Set up on the board as its start.
    App app = board_after({}, games);
    start_game(app, testing::position(after_e4_e5));
    reference_db_stats(app);
    EXPECT_EQ(app.reference.reference_summary, "Nf3 (1)");
}

// Shares count 1-0 as W, 1/2-1/2 as D and 0-1 as L, each over all games of the move. In the
// eight-game case the four unfinished games halve every share. With only "*" and "?" every share
// is 0, while the games count stays 2.
TEST(ReferenceStats, ResultSharesRoundHalvesToEven) {
    const struct {
        std::vector<const char*> results;
        const char* text;
    } cases[] = {
        {{"1-0", "0-1", "1/2-1/2", "1/2-1/2"}, "W:25% D:50% L:25%"},
        {{"1-0", "0-1", "0-1"}, "W:33% D:0% L:67%"},
        // 1/8 = 12.5 % and 3/8 = 37.5 %: halves go to the even neighbour.
        {{"1-0", "0-1", "0-1", "0-1", "*", "*", "*", "*"}, "W:12% D:0% L:38%"},
        {{"*", "?"}, "W:0% D:0% L:0%"},
    };
    for (const auto& c : cases) {
        std::vector<LibraryGame> library;
        for (const char* result : c.results) library.push_back(first_move_game("e4", result));
        App app = board_after({}, library);
        reference_db_stats(app);
        ASSERT_EQ(app.reference.reference_move_rows.size(), 1u) << c.text;
        // The games count takes every game with the move, whatever its result.
        EXPECT_EQ(app.reference.reference_move_rows[0].games, c.results.size());
        EXPECT_EQ(app.reference.reference_move_rows[0].results_text, c.text);
    }
}

TEST(ReferenceStats, GameLinesStopAtThirtyAndSkipRepeats) {
    std::vector<LibraryGame> library;
    library.push_back(first_move_game("d4", "1-0", "Twin"));
    library.push_back(first_move_game("d4", "1-0", "Twin"));  // same players, result and year
    for (int i = 0; i < 31; ++i) library.push_back(first_move_game("e4", "1-0", fmt::format("Player {}", i)));
    // Both Twin games would give the same line, so only the first is listed. The cap of 30 then
    // holds index 0 and indices 2 to 30, leaving out the last two e4 games, 31 and 32.
    App app = board_after({}, library);
    reference_db_stats(app);

    ASSERT_EQ(app.reference.reference_game_lines.size(), 30u);
    EXPECT_EQ(app.reference.reference_game_lines[0],
              (ReferenceGameLine{"Twin vs Unknown (1-0) [????]", GameSource::Library, 0}));
    EXPECT_EQ(app.reference.reference_game_lines[1].index, 2u);
    EXPECT_EQ(app.reference.reference_game_lines.back().index, 30u);
    // Rows are ordered by game count, so e4 with 31 leads though d4 is met first in the library.
    EXPECT_EQ(app.reference.reference_summary, "e4 (31), d4 (2)");  // every game still counts
}

TEST(ReferenceStats, MoveThatDoesNotReadCountsWithoutSquares) {
    // Qh9 names no square on the board, so it cannot be read as a move. It still counts in the
    // summary, first because its game comes first, but adds no square pair.
    App app = board_after({}, {first_move_game("Qh9", "1-0"), first_move_game("e4", "0-1")});
    reference_db_stats(app);
    EXPECT_EQ(app.reference.reference_summary, "Qh9 (1), e4 (1)");
    EXPECT_EQ(app.reference.reference_next_squares, (Squares{{sq("e2"), sq("e4")}}));
}

TEST(ReferenceStats, RefreshedAfterEveryMoveWhileTheExplorerIsHidden) {
    App app = board_after({}, club_library());
    app.explorer.explorer_shown = false;
    const auto move = chess::parse_san(app.game.board, "d4");
    ASSERT_TRUE(move.ok());
    push_move(app, *move, "d4", 0.0f);
    // With the explorer hidden, the step that has nothing to step to must still refresh the
    // statistics. After 1. d4 only game 2 goes on, with 1... d5.
    app.update(msg::StepForward{});  // nothing to step to: only the refresh runs
    EXPECT_EQ(app.reference.reference_summary, "d5 (1)");
    EXPECT_EQ(app.reference.reference_top_move, "d5");
}

}  // namespace
}  // namespace corvane
