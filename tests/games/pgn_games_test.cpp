/*
 * Tests how PGN text becomes games: parse_pgn_games and read_pgn_games give each game its tags,
 * its cleaned SAN moves with one position key per move, and its comments and variations keyed by a
 * ply count, and read_pgn_text_games also counts FEN tags that cannot be used. Each test feeds
 * literal text and compares those fields. The cases cover movetext tokens, where one game ends and
 * the next begins, results, a start from a FEN tag, the game-count limit and a very large paste.
 * Two references are built here: a step-by-step model of move cleaning, checked against
 * clean_move_text on random tokens, and position keys replayed from a FEN.
 */
#include <gtest/gtest.h>

#include "games/pgn_games.h"

#include <random>
#include <string>
#include <string_view>

#include "chess/fen.h"
#include "chess/position_key.h"
#include "chess/san.h"
#include "games/played_game.h"
#include "puzzles/puzzle_pgn.h"
#include "support/ply_texts_print.h"
#include "support/puzzle_rows.h"
#include "support/san_moves.h"

namespace corvane {
namespace {

using testing::SanMoves;

// Each case is one game's movetext with no tags; only the main line's moves survive, spelled as
// SAN the chess library reads, so castling with zeros becomes letters and "e.p." in any spelling
// disappears.
TEST(PgnGames, MainLineTokensWithoutNumbersCommentsVariationsNagsOrResults) {
    const struct {
        const char* name;
        const char* text;
        // The expected main line; a move the reader cannot turn into standard SAN stays as
        // written, as "Qd8xd5" shows.
        SanMoves moves;
    } cases[] = {
        {"numbers glued to moves", "1.e4 e5 2.Nf3", {"e4", "e5", "Nf3"}},
        {"black move numbers", "1. e4 1... e5 2. Nf3 *", {"e4", "e5", "Nf3"}},
        {"marks and zero castling",
         "1. e4!? e5 2. Nf3+ Nc6 3. Bc4 Nf6 4. 0-0 Bc5 1/2-1/2",
         {"e4", "e5", "Nf3", "Nc6", "Bc4", "Nf6", "O-O", "Bc5"}},
        {"a stray brace in a comment, nested variations",
         "1. e4 {a {stray brace} e5 (1... c5 (1... e6) 2. Nf3) 2. Nf3 $1 1-0",
         {"e4", "e5", "Nf3"}},
        {"glyphs standing alone", "1. e4 ! e5 ?! 2. Nf3 !! Nc6 ?? 3. Bb5 !? a6 ? *",
         {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"}},
        {"a ';' comment to the end of its line", "1. e4 ; the king's pawn {\n1... e5 2. Nf3 ; )\nNc6 *",
         {"e4", "e5", "Nf3", "Nc6"}},
        {"NAGs glued to their moves and to each other", "1. d4$1 d5$2$14 2. c4!$3 e6 $1Nc3 0-1",
         {"d4", "d5", "c4", "e6", "Nc3"}},
        {"e.p. after an en-passant capture, apart or glued",
         "1. e4 d5 2. e5 f5 3. exf6 e.p. Nxf6 4. Nh3 d4 5. c4 dxc3e.p. 6. bxc3 b5 7. Be2 b4 8. a4 bxa3ep "
         "9. Rxa3 g5 10. O-O g4 11. f4 gxf3 ep 12. Bxf3 *",
         {"e4", "d5", "e5", "f5", "exf6", "Nxf6", "Nh3", "d4", "c4", "dxc3", "bxc3", "b5", "Be2", "b4", "a4",
          "bxa3", "Rxa3", "g5", "O-O", "g4", "f4", "gxf3", "Bxf3"}},
        {"long algebraic, read as SAN", "1. e2-e4 e7-e5 2. Ng1-f3 Nb8-c6 3. Bf1xb5 a7-a6 4. Bb5xc6 d7xc6 5. e1-g1 *",
         {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Bb5xc6", "dxc6", "O-O"}},
        {"coordinates and other spellings; what SAN does not read is kept as SAN",
         "1. e2e4 d7d5 2. e4:d5 Qd8xd5 3. nc3 qa5 4. d4 Nf6 5. Sf3 Lf5 6. Lc4 e6 7. Ld2 c6 8. e1h1 Bb4 9. a3 Bc3 "
         "10. bc O-0 11. Rb1 b5 12. Ba2 a6 *",
         {"e4", "d5", "exd5", "Qd8xd5", "Nc3", "Qa5", "d4", "Nf6", "Nf3", "Bf5", "Bc4", "e6", "Bd2", "c6", "O-O",
          "Bb4", "a3", "Bc3", "bxc3", "O-O", "Rb1", "b5", "Ba2", "a6"}},
        {"stops at the first illegal move", "1. e4 e5 2. Ke3 Nc6 3. Nf3", {"e4", "e5"}},
        {"stops at an unreadable move", "1. e4 e5 2. Zz9 Nc6", {"e4", "e5"}},
    };
    // A case that stops early ("Ke3", "Zz9") still yields one game, holding only the moves before
    // the stop.
    for (const auto& c : cases) {
        const auto games = parse_pgn_games(c.text);
        ASSERT_EQ(games.size(), 1u) << c.name;
        EXPECT_EQ(games[0].moves, c.moves) << c.name;
        // One key per move played, without a key for the start position, so the two sizes always
        // match.
        EXPECT_EQ(games[0].position_hashes.size(), c.moves.size()) << c.name;
    }
}

// The count is the number of main-line plies before the text: the comment follows e4 (1), and the
// variation follows e5 (2).
TEST(PgnGames, CommentsAndVariationsAreKeyedByTheMovesBeforeThem) {
    const auto games = parse_pgn_games("1. e4 {best by test} e5 (1... c5 2. Nf3) 2. Nf3 $1 1-0");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].comments, (PlyTexts{{1, "best by test"}}));
    EXPECT_EQ(games[0].variations, (PlyTexts{{2, "1... c5 2. Nf3"}}));

    // A comment inside a variation is a comment of its own, left out of the
    // variation; comments do not nest, so a '{' inside one is its text.
    const auto inner =
        parse_pgn_games("1. e4 (1. d4 {queen's pawn} d5 ; or 1... f5)\n2. c4) e5 {a {nested note} 2. Nf3 ; done");
    // The ';' comment runs to the end of its line and swallows the ")" written there, so the
    // variation closes only after "2. c4".
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].moves, (SanMoves{"e4", "e5", "Nf3"}));
    // "queen's pawn" and "or 1... f5)" both fall at count 1, and only the later one is kept.
    EXPECT_EQ(inner[0].comments, (PlyTexts{{1, "or 1... f5)"}, {2, "a {nested note"}, {3, "done"}}));
    // The comment's text is cut out of the variation but the spaces on either side of it stay,
    // hence the double space.
    EXPECT_EQ(inner[0].variations, (PlyTexts{{1, "1. d4  d5 \n2. c4"}}));

    // A stray closer ends the token it stands in, as pgn-extract reads it
    // ("N" left alone is no move); a later text at the same count replaces
    // the earlier one.
    const auto stray = parse_pgn_games("1. e4} e5) 2. N}f3 (x}y) {one} {two} *");
    ASSERT_EQ(stray.size(), 1u);
    // "N}f3" splits into "N" and "f3"; "N" plays nothing, so "f3" becomes the third move.
    EXPECT_EQ(stray[0].moves, (SanMoves{"e4", "e5", "f3"}));
    // The stray '}' inside the parentheses is dropped from the variation's text, leaving "xy" at
    // count 3.
    EXPECT_EQ(stray[0].variations, (PlyTexts{{3, "xy"}}));
    EXPECT_EQ(stray[0].comments, (PlyTexts{{3, "two"}}));
}

// Count 0 holds a comment written before any move. At each count only the last non-blank comment
// is kept.
TEST(PgnGames, CommentsKeptPerCount) {
    const struct {
        const char* name;
        const char* text;
        PlyTexts comments;
    } cases[] = {
        {"before the first move", "{intro} 1. e4 {best by test} e5", {{0, "intro"}, {1, "best by test"}}},
        {"the last of several at one count, earlier counts untouched", "1. e4 {a} e5 {bb} {c} {dddd} 2. Nf3 {e}",
         {{1, "a"}, {2, "dddd"}, {3, "e"}}},
        {"a shorter text replacing a longer one", "{a long first text} {x} 1. e4", {{0, "x"}}},
        {"empty and blank comments are not kept", "1. e4 {} e5 {  } {late} 2. Nf3 {}", {{2, "late"}}},
        {"only empty comments", "{} 1. e4 { }", {}},
    };
    for (const auto& c : cases) {
        const auto games = parse_pgn_games(c.text);
        ASSERT_EQ(games.size(), 1u) << c.name;
        EXPECT_EQ(games[0].comments, c.comments) << c.name;
    }
}

// Game B has no White tag and becomes "Unknown". The Elo is appended to the name only when the tag
// is not empty. Game C is read, but its only move is illegal, so it has no moves and is not
// returned.
TEST(PgnGames, TagsAndSeveralGames) {
    const std::string text =
        "[Event \"A\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[WhiteElo \"2850\"]\n[BlackElo \"\"]\n"
        "[Result \"0-1\"]\n[Date \"1999.01.02\"]\n\n1. e4 e5 0-1\n\n"
        "[Event \"B\"]\r\n[Date \"??\"]\r\n\r\n1. d4 *\n"
        "[Event \"C\"]\n\n1. Ke2 *\n";  // no legal move: dropped
    const auto games = parse_pgn_games(text);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].white, "Anna (2850)");
    EXPECT_EQ(games[0].black, "Ben");
    EXPECT_EQ(games[0].result, "0-1");
    EXPECT_EQ(games[0].year, "1999");
    EXPECT_EQ(games[0].moves, (SanMoves{"e4", "e5"}));
    EXPECT_EQ(games[1].white, "Unknown");
    EXPECT_EQ(games[1].year, "????");
    EXPECT_EQ(games[1].moves, (SanMoves{"d4"}));
}

// Without a blank line the movetext starts right after the last tag, even when tags and moves
// share one line. A '[' inside a comment never ends the header.
TEST(PgnGames, MovetextStartsAfterTheBlankLineOrTheLastTag) {
    const struct {
        const char* name;
        const char* text;
        SanMoves moves;
        const char* white;
    } cases[] = {
        {"tags without an Event tag", "[White \"Anna\"]\n[Black \"Ben\"]\n\n1. e4 e5", {"e4", "e5"}, "Anna"},
        {"a line feed before the tags", "\n[White \"Anna\"]\r\n\r\n1. e4 e5", {"e4", "e5"}, "Anna"},
        {"no blank line: after the last tag", "[Event \"x\"]\n[White \"Anna\"]\n1. d4 d5 *", {"d4", "d5"}, "Anna"},
        {"tags pasted on one line",
         "[White \"Morphy\"] [Black \"Duke Karl\"] 1.e4 e5 2.Nf3 d6",
         {"e4", "e5", "Nf3", "d6"},
         "Morphy"},
        {"a quote inside a name", "[White \"Anna \\\"the Rook\\\"\"]\n\n1. e4", {"e4"}, "Anna \"the Rook\""},
        {"a bracket in the movetext is not a tag end",
         "[Event \"x\"]\n\n1. c4 {see [1]} e5 *",
         {"c4", "e5"},
         "Unknown"},
        {"a CRLF blank line, then a comment over LF lines that look like tags",
         "[Event \"Rated Blitz game\"]\r\n[White \"Ann\"]\r\n\r\n1. e4 {from the chat:\n[White \"Carl\"]\n\n"
         "[Result \"0-1\"]} e5 2. Nf3 *\r\n",
         {"e4", "e5", "Nf3"},
         "Ann"},
        {"no blank line: a bracket in a comment is not a tag end",
         "[Event \"x\"]\n[White \"Anna\"]\n1. e4 {[%clk 0:03:00]} e5 {from the chat:\n[White \"Carl\"]} *",
         {"e4", "e5"},
         "Anna"},
        {"an LF tag line, then a CRLF blank line", "[Event \"x\"]\n\r\n1. e4 {[%clk 0:03:00]} e5", {"e4", "e5"},
         "Unknown"},
    };
    // The one-line header is checked again for Black and Result, to show that every pasted tag was
    // read and not only the first.
    for (const auto& c : cases) {
        const auto games = parse_pgn_games(c.text);
        ASSERT_EQ(games.size(), 1u) << c.name;
        EXPECT_EQ(games[0].moves, c.moves) << c.name;
        EXPECT_EQ(games[0].white, c.white) << c.name;
    }
    const auto one_line = parse_pgn_games("[White \"Morphy\"] [Black \"Duke Karl\"] [Result \"1-0\"] 1.e4 e5");
    ASSERT_EQ(one_line.size(), 1u);
    EXPECT_EQ(one_line[0].black, "Duke Karl");
    EXPECT_EQ(one_line[0].result, "1-0");
}

// Where one game ends and the next begins, and what belongs to neither.
TEST(PgnGames, AGameEndsAtItsResultOrWhereTheNextTagsBegin) {
    using Games = std::vector<std::pair<std::string, SanMoves>>;
    // Each expected game is a White name with its main line, so a game that is merged, split or
    // dropped changes the list.
    const struct {
        const char* name;
        const char* text;
        Games games;
    } cases[] = {
        {"tags straight into the movetext, a blank line after it",
         "[Event \"x\"]\n[White \"A\"]\n1. e4 e5 *\n\n[Event \"y\"]\n[White \"B\"]\n1. d4 *\n",
         {{"A", {"e4", "e5"}}, {"B", {"d4"}}}},
        {"lines of spaces and tabs are blank", "[White \"A\"]\n \t\n1. e4 *\n\t\n[White \"B\"]\n  \n1. d4 *",
         {{"A", {"e4"}}, {"B", {"d4"}}}},
        {"a blank line inside a comment ends nothing", "[White \"A\"]\n1. e4 {one\n\n[White \"X\"]\n\ntwo} e5 *\n",
         {{"A", {"e4", "e5"}}}},
        {"tags after moves without a result", "[White \"A\"]\n1. e4 e5\n[White \"B\"]\n1. d4\n",
         {{"A", {"e4", "e5"}}, {"B", {"d4"}}}},
        {"tags after a blank line, before any move, are the same header",
         "[Event \"x\"]\n\n[White \"A\"]\n1. e4 *\n", {{"A", {"e4"}}}},
        {"moves after a result that end in a result of their own", "1. e4 1-0 1. d4 0-1\n",
         {{"Unknown", {"e4"}}, {"Unknown", {"d4"}}}},
        {"notes after a result are no game", "[White \"A\"]\n1. e4 1-0\n2. Nf3 was better\n[White \"B\"]\n1. d4 *",
         {{"A", {"e4"}}, {"B", {"d4"}}}},
        {"escape lines are left out", "% exported by a tool\n[White \"A\"]\n1. e4\n% a note\ne5 *",
         {{"A", {"e4", "e5"}}}},
        {"a stray brace in a comment ends nothing but the comment",
         "[White \"A\"]\n1. e4 {see {this line} e5 *\n\n[White \"B\"]\n1. d4 {x} *\n", {{"A", {"e4", "e5"}}, {"B", {"d4"}}}},
        {"a comment never closed costs only its game",
         "[Event \"a\"]\n[White \"A\"]\n1. e4 {lost e5 *\n\n[White \"in the comment\"]\n\n"
         "[Event \"b\"]\n[White \"B\"]\n\n1. d4 d5 *\n",
         {{"A", {"e4"}}, {"B", {"d4", "d5"}}}},
        {"';' comments hide results, braces and tags",
         "[White \"A\"] ; [White \"X\"] {\n1. e4 ; 1-0 {\ne5 *\n; 1. d4 *\n[White \"B\"]\n1. d4 *",
         {{"A", {"e4", "e5"}}, {"B", {"d4"}}}},
        {"a byte-order mark before an untagged game", "\xEF\xBB\xBF" "1. e4 e5 *\n", {{"Unknown", {"e4", "e5"}}}},
        {"a byte-order mark before tags", "\xEF\xBB\xBF[White \"A\"]\n1. e4 *\n", {{"A", {"e4"}}}},
        {"CR-only line ends",
         "% tool\r[White \"A\"]\r\r1. e4 ; note 1-0\re5 *\r\r[White \"B\"]\r1. d4 *\r", {{"A", {"e4", "e5"}}, {"B", {"d4"}}}},
    };
    // Games are compared in order; a case with no expected game would need an empty list.
    for (const auto& c : cases) {
        Games games;
        for (const auto& game : parse_pgn_games(c.text)) games.emplace_back(game.white, game.moves);
        EXPECT_EQ(games, c.games) << c.name;
    }

    // The text after a result is in no game, not even as a comment.
    const auto after = parse_pgn_games("[White \"A\"]\n\n1. e4 {good} 1-0 {a note on the game} (2. Nf3) Nc6\n");
    // The comment, the variation and the stray Nc6 after "1-0" are all outside the game: one move,
    // one comment at count 1, no variations.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].moves, (SanMoves{"e4"}));
    EXPECT_EQ(after[0].comments, (PlyTexts{{1, "good"}}));
    EXPECT_TRUE(after[0].variations.empty());
}

// A Result tag that is empty or "?" falls back to the termination marker, and with neither the
// result is "*". A lone "1/2", as marker or tag, becomes "1/2-1/2".
TEST(PgnGames, TheResultIsTheResultTagElseTheTerminationMarker) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"1. e4 e5 2. Nf3 1-0", "1-0"},
        {"[Result \"0-1\"]\n\n1. e4 e5 1-0", "0-1"},
        {"1. e4 {1-0} (1. d4 0-1) e5 1/2-1/2", "1/2-1/2"},
        {"1. e4 e5", "*"},
        {"[Result \"\"]\n\n1. e4 e5 0-1", "0-1"},
        {"[Result \"?\"]\n\n1. e4 e5 1-0", "1-0"},
        {"[Result \"\"]\n\n1. e4 e5", "*"},
        {"1. e4 e5 1/2", "1/2-1/2"},
        {"[Result \"1/2\"]\n\n1. e4 e5 *", "1/2-1/2"},
    };
    for (const auto& c : cases) {
        const auto games = parse_pgn_games(c.text);
        ASSERT_EQ(games.size(), 1u) << c.text;
        EXPECT_EQ(games[0].result, c.result) << c.text;
    }
}

// The first game has no moves and does not count toward the 3000. Games 0 to 2999 play e4 and the
// later ones d4, so a last game of e4 shows the cut falls exactly after the 3000th game with
// moves.
TEST(PgnGames, APastedTextKeepsItsFirst3000GamesWithMoves) {
    std::string text = "[Event \"empty\"]\n\n*\n";  // no moves: not counted
    for (int i = 0; i < 3500; ++i)
        text += "[Event \"g\"]\n[Round \"" + std::to_string(i) + "\"]\n\n1. " + (i < 3000 ? "e4" : "d4") + " *\n";
    const auto games = parse_pgn_games(text);
    ASSERT_EQ(games.size(), 3000u);
    EXPECT_EQ(games.back().moves, (SanMoves{"e4"}));
}

TEST(PgnGames, ReportsWhereTheLineStoppedAndHonoursTheLimit) {
    // stopped_at names the first move that does not play and stopped_index is its zero-based place
    // in the main line: e4, e5, then Qxf7 at 2.
    const auto read = read_pgn_games("1. e4 e5 2. Qxf7 Nc6");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].stopped_at, "Qxf7");
    EXPECT_EQ(read[0].stopped_index, 2u);
    EXPECT_FALSE(read_pgn_games("1. e4")[0].stopped_at);
    // Glyphs and signs standing alone are no move, so the stop names a move.
    const auto marked = read_pgn_games("1. e4 ! e5 ?? 2. Nf3 + Qxf7 !? Nc6");
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].stopped_at, "Qxf7");
    EXPECT_EQ(marked[0].stopped_index, 3u);

    std::string many;
    for (int i = 0; i < 5; ++i) many += "[Event \"x\"]\n\n1. e4 *\n";
    // The second argument caps the games read: five are written, three come back.
    EXPECT_EQ(read_pgn_games(many, 3).size(), 3u);
    EXPECT_TRUE(parse_pgn_games("").empty());
    EXPECT_TRUE(parse_pgn_games("no chess here").empty());
}

// A Black-to-move position after 1. e4 e5 2. Nf3, and one with White to
// move after 1. e4 e5, from which the start's first moves Nf3 Nc6 are legal too.
constexpr std::string_view kBlackToMove = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
// The same position as after 1. e4 e5 from the start, written as a FEN, so a game from it and a
// game from the start can play the same SAN.
constexpr std::string_view kWhiteToMove = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";

// The keys of the positions reached by playing `moves` from `fen`.
std::vector<std::uint64_t> keys_after(std::string_view fen, const SanMoves& moves) {
    // Plays each SAN with the chess library and records the key after each move, the same
    // one-per-move layout the reader produces. On the first move that does not parse it records a
    // failure and returns the keys gathered so far, so the comparison also fails.
    chess::Position position = chess::parse_fen(fen).value();
    std::vector<std::uint64_t> keys;
    for (const auto& san : moves) {
        const auto move = chess::parse_san(position, san);
        if (!move) {
            ADD_FAILURE() << san << " does not play from " << fen;
            break;
        }
        position = chess::play(position, *move);
        keys.push_back(chess::position_key(position));
    }
    return keys;
}

// Eight games are written and five should come back. "nine files" and "empty FEN" are dropped as
// unusable FENs, and the sixth game, a Black move with no FEN, plays nothing and is dropped.
TEST(PgnGames, AGameWithAFenTagIsPlayedFromItsPosition) {
    const std::string black(kBlackToMove), white(kWhiteToMove);
    const auto read = read_pgn_text_games(
        "[Event \"SetUp and FEN\"]\n[SetUp \"1\"]\n[FEN \"" + black + "\"]\n\n2... Qh4 3. Nxh4 Nc6 0-1\n\n"
        "[Event \"the FEN tag alone\"]\n[FEN \" " + black + " \"]\n\n2... Nc6 3. Bb5 *\n\n"
        "[Event \"the start written out\"]\n[FEN \"" + std::string(chess::kStartFen) + "\"]\n\n1. d4 *\n\n"
        "[Event \"legal from the start too\"]\n[FEN \"" + white + "\"]\n\n2. Nf3 Nc6 *\n\n"
        "[Event \"nine files\"]\n[FEN \"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n\n1. e4 *\n\n"
        "[Event \"Black to move, read from the start\"]\n\n2... Qh4 *\n\n"
        "[Event \"empty FEN\"]\n[FEN \"\"]\n\n1. e4 *\n\n"
        "[Event \"last\"]\n\n1. c4 *\n");
    ASSERT_EQ(read.games.size(), 5u);
    const LibraryGame& set_up = read.games[0].game;
    EXPECT_EQ(set_up.start_fen, black);
    EXPECT_EQ(set_up.moves, (SanMoves{"Qh4", "Nxh4", "Nc6"}));
    EXPECT_EQ(set_up.position_hashes, keys_after(black, set_up.moves));
    EXPECT_EQ(start_position(set_up), chess::parse_fen(black).value());
    // Spaces around the FEN are trimmed and a FEN without a SetUp tag is still used.
    EXPECT_EQ(read.games[1].game.start_fen, black);
    EXPECT_EQ(read.games[1].game.moves, (SanMoves{"Nc6", "Bb5"}));
    // A FEN equal to the standard start is stored as an empty string, and start_position still
    // rebuilds the start from it.
    EXPECT_EQ(read.games[2].game.start_fen, "") << "the standard start costs nothing";
    EXPECT_EQ(start_position(read.games[2].game), chess::Position::start());
    // The same moves from the start would be another game: the keys are the real positions'.
    const LibraryGame& transposed = read.games[3].game;
    EXPECT_EQ(transposed.moves, (SanMoves{"Nf3", "Nc6"}));
    EXPECT_EQ(transposed.position_hashes, keys_after(white, transposed.moves));
    EXPECT_NE(transposed.position_hashes, parse_pgn_games("1. Nf3 Nc6").front().position_hashes);
    // "2... Qh4" without a FEN is White's move at the start, which does not play.
    EXPECT_EQ(read.games[4].game.moves, (SanMoves{"c4"}));

    // The two bad FENs are counted, and first gives the place in the text of the first one, the
    // nine-files game, fifth from the top.
    EXPECT_EQ(read.fen_faults.count, 2u);
    EXPECT_EQ(read.fen_faults.first, 5u);
    EXPECT_FALSE(read.fen_faults.reason.empty());
    // A board with no pieces fails as a FEN, and its game is dropped instead of being read from
    // the start.
    EXPECT_EQ(read_pgn_games("[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n").size(), 0u);
}

// What the program writes for a game from a set-up board and for its
// exported puzzles reads back as the same moves from the same position.
TEST(PgnGames, TheProgramsOwnSetUpGamesReadBack) {
    // Builds a line of five positions from the Black-to-move FEN, writes it with played_game_pgn,
    // and checks that reading it back gives the same start and the same four moves.
    const chess::Position start = chess::parse_fen(kBlackToMove).value();
    std::vector<chess::Position> line{start};
    for (const char* san : {"Qh4", "Nxh4", "Nc6", "Nf3"})
        line.push_back(chess::play(line.back(), chess::parse_san(line.back(), san).value()));
    const auto played = parse_pgn_games(played_game_pgn(line, chess::Color::White, "Corvane"));
    ASSERT_EQ(played.size(), 1u);
    // The stored FEN is compared with to_fen of the parsed start, so the reader's output must
    // match the writer's form of the FEN, not the literal above.
    EXPECT_EQ(played[0].start_fen, chess::to_fen(start));
    EXPECT_EQ(played[0].moves, (SanMoves{"Qh4", "Nxh4", "Nc6", "Nf3"}));

    const auto rows = {testing::export_row_black_opens(), testing::export_row_white_opens(),
                       testing::export_row_castles()};
    // puzzles_pgn_text returns a variant, and std::get throws if it holds anything but the text,
    // which fails the test.
    const auto text = std::get<std::string>(puzzles_pgn_text(rows, "2026.03.15"));
    const auto puzzles = read_pgn_games(text);
    ASSERT_EQ(puzzles.size(), 3u);
    std::size_t i = 0;
    for (const Puzzle& row : rows) {
        SCOPED_TRACE(row.puzzle_id);
        const LibraryGame& game = puzzles[i++].game;
        EXPECT_EQ(game.start_fen, chess::to_fen(chess::parse_fen(row.fen).value()));
        // Each row's moves are one string with single spaces between them, so the number of spaces
        // plus one is the number of moves.
        EXPECT_EQ(game.moves.size(), std::size_t(std::count(row.moves.begin(), row.moves.end(), ' ') + 1));
        // No exported puzzle may stop early; every written move has to play from its FEN.
        EXPECT_FALSE(puzzles[i - 1].stopped_at);
    }
}

// Both orders reach the same position after three plies, so their last keys match. Their first
// keys differ because Nf3 and d4 lead to different positions.
TEST(PgnGames, TransposedPositionsShareTheirKey) {
    const auto a = parse_pgn_games("1. Nf3 Nf6 2. d4");
    const auto b = parse_pgn_games("1. d4 Nf6 2. Nf3");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].position_hashes.back(), b[0].position_hashes.back());
    EXPECT_NE(a[0].position_hashes[0], b[0].position_hashes[0]);
}

// Check and mate signs and annotation marks are removed wherever they stand. Zero castling becomes
// letters, so "0-0+-0" loses its '+' first and is then read as long castling. "0-0-0-0" becomes
// "O-O-O-0", and a token of signs alone becomes empty.
TEST(PgnGames, MoveTokensLoseSignsAndMarksAndCastleWithLetters) {
    const struct {
        const char* token;
        const char* san;
    } cases[] = {
        {"Nf3+", "Nf3"},    {"Qxf7#", "Qxf7"}, {"e4!?", "e4"},         {"Bb5!!", "Bb5"},    {"0-0", "O-O"},
        {"0-0-0", "O-O-O"}, {"0-0+", "O-O"},   {"0-0-0#", "O-O-O"},    {"0-0+-0", "O-O-O"}, {"e8=Q+#!?", "e8=Q"},
        {"O-O-O", "O-O-O"}, {"", ""},          {"0-0-0-0", "O-O-O-0"}, {"+#!?", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(clean_move_text(c.token), c.san) << c.token;
}

// The cleaning as the reader has always defined it: signs removed, then
// zero castling rewritten (long form first), then marks removed, each step
// over the whole token.
std::string clean_in_steps(std::string move) {
    // The step model is an independent reference: each step runs over the whole token before the
    // next one starts.
    auto remove_all = [&](char what) { std::erase(move, what); };
    // Scans from the left and replaces matches that do not overlap, so "0-0-0-0" changes only its
    // first five characters.
    auto replace_all = [&](std::string_view what, std::string_view with) {
        std::string out;
        for (std::size_t i = 0; i < move.size();) {
            if (std::string_view(move).substr(i, what.size()) == what) {
                out += with;
                i += what.size();
            } else {
                out += move[i++];
            }
        }
        move = out;
    };
    remove_all('+');
    remove_all('#');
    // The long form must go first; otherwise "0-0-0" would turn into "O-O-0" and never become long
    // castling.
    replace_all("0-0-0", "O-O-O");
    replace_all("0-0", "O-O");
    remove_all('!');
    remove_all('?');
    return move;
}

TEST(PgnGames, MoveCleaningAgreesWithTheStepByStepRulesOnOddTokens) {
    // The fixed seed makes the same 20000 tokens every run, so a failure can be reproduced.
    std::mt19937 random(12345);
    const std::string_view alphabet = "0-O+#!?e4";
    for (int n = 0; n < 20000; ++n) {
        std::string token;
        // Lengths run from 0 to 11, so the empty token is among the cases; each token is drawn
        // from castling digits, dashes, signs, marks and a move's own characters.
        const std::size_t length = random() % 12;
        for (std::size_t i = 0; i < length; ++i) token += alphabet[random() % alphabet.size()];
        // ASSERT stops at the first disagreement and prints the token that caused it.
        ASSERT_EQ(clean_move_text(token), clean_in_steps(token)) << token;
    }
}

// About 10 MB pasted at once: a tag and moves drowned in closing quotes,
// signs, marks and a comment. The reader goes through it in one pass (the
// time is measured by bench/pgn_paste_bench); here only the result counts.
TEST(PgnGames, HugePastedTextReadsTheSameGame) {
    // Each of the million closing quotes after "Anna" would end the tag value; only the first
    // does, so the name reads "Anna".
    std::string text = "[Event \"Big\"]\n[White \"Anna";
    for (int i = 0; i < 1'000'000; ++i) text += "\"]";
    // Millions of signs and marks glued to the moves must be removed, and the million-character
    // comment must be kept whole.
    text += "\n[Black \"Ben\"]\n\n1. e4" + std::string(2'000'000, '+') + " e5" + std::string(2'000'000, '!') +
            " 2. Nf3 {" + std::string(1'000'000, 'c') + "} Nc6" + std::string(1'000'000, '?') + " 3. Bc4 Nf6 4. 0-0";
    // A million "+#" pairs after "0-0" must still leave "O-O" after cleaning.
    for (int i = 0; i < 1'000'000; ++i) text += "+#";
    text += " Bc5 *\n";
    ASSERT_GT(text.size(), 10'000'000u);

    const auto games = read_pgn_games(text);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].game.white, "Anna");
    EXPECT_EQ(games[0].game.black, "Ben");
    EXPECT_EQ(games[0].game.moves, (SanMoves{"e4", "e5", "Nf3", "Nc6", "Bc4", "Nf6", "O-O", "Bc5"}));
    EXPECT_FALSE(games[0].stopped_at);
    ASSERT_EQ(games[0].game.comments.size(), 1u);
    // The comment follows Nf3, the third ply, so it is keyed at count 3.
    EXPECT_EQ(games[0].game.comments[0].count, 3u);
    EXPECT_EQ(games[0].game.comments[0].text.size(), 1'000'000u);
}

}  // namespace
}  // namespace corvane
