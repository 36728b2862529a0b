// Where PGN text is cut into games: comments that quote tags or whole games,
// comments that never close, and the bound on one game's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/pgn_file.h"
#include "games/pgn_game_splitter.h"
#include "games/pgn_games.h"
#include "games/pgn_line_cutter.h"
#include "io/games/pgn_file_reader.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

using Moves = std::vector<std::string>;
using Games = std::vector<std::pair<std::string, Moves>>;

// A name too long to print is shown by its length and a digest.
std::string shown(const std::string& name) {
    if (name.size() <= 100) return name;
    return std::to_string(name.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(name));
}

Games players_and_moves(const PgnLibrary& library) {
    Games games;
    for (const auto& game : library.games) games.emplace_back(shown(game.white), game.moves);
    return games;
}

// The games of `text` given to a collector `part` bytes at a time, as a file
// read in parts gives them.
PgnLibrary collect_in_parts(std::string_view text, std::size_t part) {
    PgnGameCollector collector(pgn_text_game_limit);
    for (std::size_t at = 0; at < text.size(); at += part)
        if (!collector.add_text(text.substr(at, part))) break;
    return collector.finish();
}

TEST(PgnGameSplitter, ACommentThatClosesIsACommentWhateverItHolds) {
    const struct {
        const char* name;
        const char* text;
        Games games;
    } cases[] = {
        {"an Event line quoted in the moves",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 {quoted from a file:\n[Event \"x\"]\nend of quote} e5 2. Nf3 Nc6 "
         "3. Bb5 a6 1-0\n",
         {{"Ann", {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"}}}},
        {"a whole game quoted in the moves",
         "[Event \"b\"]\n[White \"Cy\"]\n\n1. d4 {a game I saw:\n\n[Event \"quoted\"]\n[White \"Q\"]\n\n"
         "1. c4 c5 2. Nc3 1-0\n} d5 2. c4 0-1\n",
         {{"Cy", {"d4", "d5", "c4"}}}},
        {"a game quoted before the moves: the game keeps its own tags",
         "[Event \"c\"]\n[White \"Ed\"]\n{From the club:\n\n[Event \"club\"]\n[White \"Gus\"]\n\n1. e4 e5 *\n}\n"
         "1. c4 e5 *\n",
         {{"Ed", {"c4", "e5"}}}},
        {"a game quoted between games",
         "[Event \"d\"]\n[White \"Flo\"]\n\n1. e4 1-0\n{Next, from the archive:\n[Event \"archive\"]\n"
         "[White \"Hal\"]\n\n1. g3 *\n}\n\n[Event \"e\"]\n[White \"Ida\"]\n\n1. b3 *\n",
         {{"Flo", {"e4"}}, {"Ida", {"b3"}}}},
        {"CR LF line ends and a quote that closes on the Event line itself",
         "[Event \"f\"]\r\n[White \"Jo\"]\r\n\r\n1. e4 {as in\r\n[Event \"x\"] 1. e4 *} e5 *\r\n",
         {{"Jo", {"e4", "e5"}}}},
        // A '{' in a comment is text: the next '}' closes it, even one
        // meant for the next game's comment.
        {"a comment closed by the next game's comment",
         "[Event \"a\"]\n[White \"A\"]\n1. e4 {lost e5 *\n\n[Event \"b\"]\n[White \"B\"]\n\n1. d4 {x} d5 *\n",
         {{"A", {"e4", "d5"}}}},
        {"a brace quoted after an Event line in a comment",
         "[Event \"a\"]\n[White \"A\"]\n\n1. e4 {quoted\n[Event \"x\"]\n{} e5 2. Nf3 *\n",
         {{"A", {"e4", "e5", "Nf3"}}}},
        // A comment that never closes still costs only its game, and one
        // opened after it is as lost.
        {"a comment never closed, then another in the next game",
         "[Event \"a\"]\n[White \"A\"]\n1. e4 {lost e5 *\n\n[Event \"b\"]\n[White \"B\"]\n\n1. d4 {y d5 *\n\n"
         "[Event \"c\"]\n[White \"C\"]\n\n1. c4 c5 *\n",
         {{"A", {"e4"}}, {"B", {"d4"}}, {"C", {"c4", "c5"}}}},
        {"a comment never closed up to the end of the text",
         "[Event \"a\"]\n[White \"A\"]\n\n1. e4 {lost e5 *\n\n[Event \"b\"]\n[White \"B\"]\n\n1. d4 d5 *\n\n"
         "% an escape line\n[Event \"c\"]\n[White \"C\"]\n\n1. c4 ; a line comment\nc5 *\n",
         {{"A", {"e4"}}, {"B", {"d4", "d5"}}, {"C", {"c4", "c5"}}}},
        {"a comment never closed before the moves",
         "[Event \"a\"]\n[White \"A\"]\n{lost\n\n[Event \"b\"]\n[White \"B\"]\n\n1. d4 d5 *\n",
         {{"B", {"d4", "d5"}}}},
        {"a comment never closed between games",
         "[White \"A\"]\n\n1. e4 1-0 {a note never closed\n[Event \"b\"]\n[White \"B\"]\n\n1. d4 *\n",
         {{"A", {"e4"}}, {"B", {"d4"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(players_and_moves(collect_pgn_text(c.text, pgn_text_game_limit)), c.games) << "the text whole";
        for (const std::size_t part : {1, 5})
            EXPECT_EQ(players_and_moves(collect_in_parts(c.text, part)), c.games) << "in parts of " << part;
    }
}

// A '(' opens a variation when a move follows it (after a move number or
// not); before a second '(', a termination marker or two move numbers in a
// row it opens nothing and the main line goes on. A marker in a variation
// ends the variation unless its ')' follows.
TEST(PgnGameSplitter, AParenthesisWithoutMovesOpensNothing) {
    const struct {
        const char* name;
        const char* text;
        Games games;
    } cases[] = {
        {"a variation closed right after its first move",
         "[White \"A\"]\n\n1. e4 e5 (1... c5) 2. Nf3 *\n\n1. d4 *\n", {{"A", {"e4", "e5", "Nf3"}}, {"Unknown", {"d4"}}}},
        {"two move numbers after the parenthesis", "[White \"A\"]\n\n1. e4 e5 2. Nf3 Nc6 ( 2... 3. Bb5 a6 *\n",
         {{"A", {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"}}}},
        {"a second parenthesis, then an empty variation",
         "[White \"A\"]\n\n1. e4 e5 2. Nf3 Nc6 ( ( ) 3. Bb5 a6 *\n", {{"A", {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"}}}},
        {"a marker right after the parenthesis is the parenthesis's",
         "[White \"A\"]\n\n1. e4 e5 2. Nf3 Nc6 ( 1-0\n\n3. d4 *\n", {{"A", {"e4", "e5", "Nf3", "Nc6", "d4"}}}},
        // In a variation a marker without the variation's ')' after it ends the variation.
        {"a marker ends a variation that does not close",
         "[White \"A\"]\n\n1. e4 e5 (1... d5 2. exd5 1-0 2. Nf3 *\n", {{"A", {"e4", "e5", "Nf3"}}}},
        {"a marker before the variation's closer, past a comment, stays in it",
         "[White \"A\"]\n\n1. e4 e5 (1... d5 2. exd5 1-0 {mate} ) 2. Nf3 *\n\n[White \"B\"]\n\n1. d4 *\n",
         {{"A", {"e4", "e5", "Nf3"}}, {"B", {"d4"}}}},
        {"a comment and a NAG before the variation's move",
         "[White \"A\"]\n\n1. e4 e5 ( {or} $1 1... c5 *) 2. Nf3 *\n", {{"A", {"e4", "e5", "Nf3"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(players_and_moves(collect_pgn_text(c.text, pgn_text_game_limit)), c.games) << "the text whole";
        EXPECT_EQ(players_and_moves(collect_in_parts(c.text, 5)), c.games) << "in parts of 5";
    }
}

// How large the games a splitter cuts grow, and how many it cuts short.
class MeasuringSink final : public PgnGameSink {
public:
    bool begin() override {
        size_ = 0;
        return true;
    }
    void text(std::string_view part) override {
        size_ += part.size();
        largest = std::max(largest, size_);
    }
    void end(std::size_t, bool keep) override { games += keep ? 1 : 0; }
    void cut() override { ++cuts; }

    std::size_t largest = 0;
    std::size_t games = 0;
    std::size_t cuts = 0;

private:
    std::size_t size_ = 0;
};

// Games exported without Event tags, one and a half times a game's bound of
// them, after a first game whose comment never closes; `starts` gets where
// each game after the first begins.
std::string lost_comment_before_untagged_games(std::vector<std::size_t>& starts) {
    std::string text = "[White \"First\"]\n[Black \"Lost\"]\n\n1. e4 {a note never closed\n\n";
    const std::string note(900, 'n');
    while (text.size() < pgn_game_text_bound * 3 / 2) {
        starts.push_back(text.size());
        text += "[Site \"Club\"]\n[White \"Player " + std::to_string(starts.size()) +
                "\"]\n[Black \"Guest\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 ; " + note +
                "\n3. Bb5 a6 4. Ba4 Nf6 1-0\n\n";
    }
    return text;
}

// A word among the tag pairs that no move could begin is a stray note: the tag
// pairs after it are still its game's.
TEST(PgnGameSplitter, AStrayWordAmongTheTagPairsLeavesThemWithTheirGame) {
    const struct {
        const char* name;
        const char* text;
        Games games;
    } cases[] = {
        {"dots, e.p. and a lone letter among the tags",
         "[Event \"a\"]\n[White \"Ann\"] ...\ne.p.\n[Black \"Bo\"] x\n\n1. d4 d5 *\n",
         {{"Ann", {"d4", "d5"}}}},
        {"a stray word right before the moves", "[White \"Ann\"] -\n1. e4 e5 *\n", {{"Ann", {"e4", "e5"}}}},
        // A word that could begin the moves still does, as after any movetext.
        {"a move between the tags", "[White \"Ann\"] e4\n[White \"Bo\"]\n\n1. d4 *\n",
         {{"Ann", {"e4"}}, {"Bo", {"d4"}}}},
        {"castling between the tags", "[White \"Ann\"]\nO-O\n[White \"Bo\"]\n\n1. d4 *\n", {{"Bo", {"d4"}}}},
        {"moves without a result before the next game's tags",
         "[White \"Ann\"]\n\n1. e4 e5\n[White \"Bo\"]\n\n1. d4 *\n", {{"Ann", {"e4", "e5"}}, {"Bo", {"d4"}}}},
    };
    for (const auto& [name, text, games] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(players_and_moves(read_pgn_library_text(text)), games);
        EXPECT_EQ(players_and_moves(collect_in_parts(text, 5)), games);
    }
}

// A comment that never closes, where no Event line can end it, costs its game
// and the games within a game's bound after it, no more text than that is
// held, the rest of the file reads, and the cut is told.
TEST(PgnGameSplitter, AGameEndsAtItsBoundAndReadingGoesOnAtTheNextGame) {
    std::vector<std::size_t> starts;
    const std::string text = lost_comment_before_untagged_games(starts);
    const auto after_bound = std::size_t(
        std::count_if(starts.begin(), starts.end(), [](std::size_t at) { return at >= pgn_game_text_bound; }));

    MeasuringSink sink;
    PgnGameSplitter splitter(sink, pgn_game_text_bound);
    split_pgn_text(text, splitter);
    EXPECT_LE(sink.largest, pgn_game_text_bound);
    EXPECT_EQ(sink.cuts, 1u);
    // The games within the first bound are lost; those after it are not.
    EXPECT_GE(sink.games, 1 + after_bound);
    EXPECT_LE(sink.games, 2 + after_bound);

    for (const std::size_t part : {std::size_t(65536), std::size_t(4093)}) {
        SCOPED_TRACE(part);
        PgnGameCollector collector(100000);
        for (std::size_t at = 0; at < text.size(); at += part)
            ASSERT_TRUE(collector.add_text(std::string_view(text).substr(at, part)));
        const PgnLibrary library = collector.finish();
        ASSERT_EQ(library.games.size(), sink.games);
        EXPECT_EQ(library.games.front().white, "First");
        EXPECT_EQ(library.games.front().moves, Moves{"e4"});
        EXPECT_EQ(library.games.back().white, "Player " + std::to_string(starts.size()));
        EXPECT_EQ(library.games.back().moves.size(), 8u);
        EXPECT_EQ(library.cut_games, (PgnCutGames{1, 1}));
    }

    // The same from a file, as "Open PGN" reads it.
    const testing::TempHome home;
    std::ofstream("lost.pgn", std::ios::binary) << text;
    const PgnLibrary file = read_pgn_library("lost.pgn", PgnFileRead::Whole, "");
    EXPECT_EQ(file.games.size(), sink.games);
    EXPECT_EQ(file.cut_games, (PgnCutGames{1, 1}));
}

// A tag pair longer than a line piece is read whole, however the text comes;
// one longer than a game's bound costs its game, not the next.
TEST(PgnGameSplitter, ATagLongerThanALinePieceStaysWhole) {
    std::string spaced, solid(200 * 1024, 'x');
    while (spaced.size() < 200 * 1024) spaced += "Grandmaster \\\"Long\\\" Name ";
    const std::string escaped = spaced + "the End";
    std::string name;  // as read: the escapes undone
    for (std::size_t i = 0; i < escaped.size(); ++i) name += escaped[i] == '\\' ? escaped[++i] : escaped[i];
    const std::string huge(pgn_game_text_bound + 1000, 'y');

    const std::string text = "[Event \"a\"]\n[White \"" + escaped + "\"]\n[Black \"Bo\"]\n\n1. e4 e5 *\n\n" +
                             "[Event \"b\"]\n[White \"" + solid + "\"] [Black \"Cy\"] 1. d4 d5 *\n\n" +
                             "[Event \"c\"]\n[White \"" + huge + "\"]\n\n1. c4 *\n\n" +
                             "[Event \"d\"]\r[White \"Di\"]\r\r1. b3 *\r";
    const Games expected = {{shown(name), {"e4", "e5"}}, {shown(solid), {"d4", "d5"}}, {"Di", {"b3"}}};
    EXPECT_EQ(players_and_moves(collect_pgn_text(text, pgn_text_game_limit)), expected);
    EXPECT_EQ(players_and_moves(collect_in_parts(text, 4093)), expected);
    const PgnLibrary whole = collect_pgn_text(text, pgn_text_game_limit);
    ASSERT_EQ(whole.games.size(), 3u);
    EXPECT_EQ(whole.games[0].black, "Bo");
    EXPECT_EQ(whole.games[1].black, "Cy");

    const testing::TempHome home;
    std::ofstream("long_tags.pgn", std::ios::binary) << text;
    EXPECT_EQ(players_and_moves(read_pgn_library("long_tags.pgn", PgnFileRead::Whole, "")), expected);
}

}  // namespace
}  // namespace corvane
