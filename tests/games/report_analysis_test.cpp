/*
 * Checks analyze_player_games, which reads a text of concatenated PGN games, keeps those in which
 * the named user plays, and fills a PlayerReport with results split by phase, colour, time
 * control, month, rating, opening and streak, plus notes and advice. The Game struct holds
 * Lichess-style tag defaults that each test overrides in part. pgn renders one game or a list into
 * that text, and movetext builds legal main lines of an exact length. analyze calls the analysis
 * for user "alice" with source "Lichess" and an empty opening table unless a test passes others.
 */
#include <gtest/gtest.h>

#include "games/report_analysis.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// One game as the Lichess export writes it.
struct Game {
    // With these defaults the user alice is White and wins a six-ply blitz game, so a test changes
    // only the fields it is about.
    std::string white = "Alice";
    std::string black = "Bob";
    std::string result = "1-0";
    std::string white_elo = "1500";
    std::string black_elo = "1500";
    std::string event = "Rated Blitz game";
    std::string time_control = "180+0";
    // Both date tags and the opening tags are raw lines pasted in as they stand, so a test can
    // reorder, drop, replace or empty them.
    std::string date_lines = "[Date \"2024.05.03\"]\n[UTCDate \"2024.05.03\"]\n";
    std::string opening_tags = "[ECO \"C60\"]\n[Opening \"Ruy Lopez\"]\n";
    std::string moves = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6";
};

std::string pgn(const Game& g) {
    // The result follows the movetext again as its termination, and the trailing blank line
    // separates games when several are joined.
    return fmt::format(
        "[Event \"{}\"]\n[Site \"https://lichess.org/q7ZvsdUF\"]\n{}[White \"{}\"]\n[Black \"{}\"]\n"
        "[Result \"{}\"]\n[UTCTime \"18:01:22\"]\n[WhiteElo \"{}\"]\n[BlackElo \"{}\"]\n[Variant \"Standard\"]\n"
        "[TimeControl \"{}\"]\n{}[Termination \"Normal\"]\n\n{} {}\n\n",
        g.event, g.date_lines, g.white, g.black, g.result, g.white_elo, g.black_elo, g.time_control, g.opening_tags,
        g.moves, g.result);
}

std::string pgn(const std::vector<Game>& games) {
    std::string text;
    for (const auto& g : games) text += pgn(g);
    return text;
}

// A legal movetext of exactly `plies` half-moves: 1. e4 e5, then the knights
// go out and back.
std::string movetext(int plies) {
    // Four plies of this cycle bring both knights home again, so it can repeat without end. The
    // index (i - 2) % 4 starts it at the third ply.
    static const char* cycle[] = {"Nf3", "Nc6", "Ng1", "Nb8"};
    std::string text;
    for (int i = 0; i < plies; ++i) {
        // A move number goes before each White ply: movetext(5) is "1. e4 e5 2. Nf3 Nc6 3. Ng1 ",
        // trailing space included.
        if (i % 2 == 0) text += fmt::format("{}. ", i / 2 + 1);
        text += i < 2 ? (i == 0 ? "e4" : "e5") : cycle[(i - 2) % 4];
        text += ' ';
    }
    return text;
}

// An empty opening table, so openings come only from tags unless a test passes its own table.
const ReportOpeningNames kNoNames;

PlayerReport analyze(const std::vector<Game>& games, const char* user = "alice",
                     const ReportOpeningNames& names = kNoNames) {
    // The user defaults to lowercase alice while the games name Alice, so every call also relies
    // on the case-insensitive name match.
    return analyze_player_games(pgn(games), user, "Lichess", names);
}

TEST(ReportAnalysis, TagValueIsTheTextBetweenTheFirstTwoQuotes) {
    const struct {
        const char* line;
        const char* value;
    } cases[] = {
        {"[White \"Alice\"]", "Alice"}, {"[Event \"Rated \"Blitz\" game\"]", "Rated "},
        {"[White \"\"]", ""},           {"[White \"unfinished]", ""},
        {"[White Alice]", ""},
    };
    // The value ends at the second quote even inside a longer value, as the Event case shows.
    // Without a closing quote, or without quotes at all, it is empty.
    for (const auto& c : cases) EXPECT_EQ(tag_value(c.line), c.value) << c.line;
}

TEST(ReportAnalysis, TextWithoutUsableGamesGivesAnEmptyReport) {
    for (const char* text : {"", "   \n", "no pgn here", "[Event \"x\"]\n[White \"Carol\"]\n[Black \"Dan\"]\n"}) {
        // For text that yields no game of the user, only the source and the advice differ from a
        // default-constructed report.
        const PlayerReport report = analyze_player_games(text, "alice", "Chess.com", kNoNames);
        PlayerReport expected;
        expected.source = "Chess.com";
        expected.advice = "Solid performance!";
        EXPECT_EQ(report, expected) << text;
    }
}

TEST(ReportAnalysis, TheUsersColourIsFoundByNameIgnoringCase) {
    const struct {
        const char* name;
        const char* user;
        const char* white;
        const char* black;
        std::uint64_t white_wins, black_losses, games;
    } cases[] = {
        {"white, other case", "ALICE", "alice", "Bob", 1, 0, 1},
        {"black", "bob", "Alice", "Bob", 0, 1, 1},
        {"part of a longer name", "ali", "Bob", "Alicia", 0, 1, 1},
        {"both names hold it: white", "al", "Alice", "Alfred", 1, 0, 1},
        {"not a player: skipped", "carol", "Alice", "Bob", 0, 0, 0},
        {"non-ASCII letters", "ÉLODIE", "élodie_chess", "Bob", 1, 0, 1},
        {"cyrillic", "ИВАН", "иван1990", "Bob", 1, 0, 1},
    };
    // The user name is matched as a case-insensitive part of a player's name, with White tried
    // first, so "al" picks Alice over Alfred. Case folding reaches beyond ASCII. With the default
    // 1-0, a user found as White wins and one found as Black loses, and a game naming neither is
    // not counted.
    for (const auto& c : cases) {
        Game g;
        g.white = c.white;
        g.black = c.black;
        const PlayerReport report = analyze({g}, c.user);
        EXPECT_EQ(report.white_wins, c.white_wins) << c.name;
        EXPECT_EQ(report.black_losses, c.black_losses) << c.name;
        EXPECT_EQ(report.games, c.games) << c.name;
    }
}

// The phase comes from the main line's ply count: 41 plies fall in the opening, 42 to 81 in the
// middlegame and 82 in the endgame. Each case gives one win as White, one loss as Black and one
// draw of that length. The draw is checked only against the draws count.
TEST(ReportAnalysis, PhasesSplitAt42And82PliesPerColour) {
    const struct {
        int plies;
        // Pointers to members let each case name the four counters it expects to be at one.
        std::uint64_t PlayerReport::*wins;
        std::uint64_t PlayerReport::*white_wins;
        std::uint64_t PlayerReport::*losses;
        std::uint64_t PlayerReport::*black_losses;
    } cases[] = {
        {41, &PlayerReport::opening_wins, &PlayerReport::white_opening_wins, &PlayerReport::opening_losses,
         &PlayerReport::black_opening_losses},
        {42, &PlayerReport::middlegame_wins, &PlayerReport::white_middlegame_wins, &PlayerReport::middlegame_losses,
         &PlayerReport::black_middlegame_losses},
        {81, &PlayerReport::middlegame_wins, &PlayerReport::white_middlegame_wins, &PlayerReport::middlegame_losses,
         &PlayerReport::black_middlegame_losses},
        {82, &PlayerReport::endgame_wins, &PlayerReport::white_endgame_wins, &PlayerReport::endgame_losses,
         &PlayerReport::black_endgame_losses},
    };
    for (const auto& c : cases) {
        Game won;  // with White
        won.moves = movetext(c.plies);
        Game lost = won;  // with Black
        lost.white = "Bob";
        lost.black = "Alice";
        Game drawn = won;
        drawn.result = "1/2-1/2";
        const PlayerReport report = analyze({won, lost, drawn});
        EXPECT_EQ(report.*c.wins, 1u) << c.plies;
        EXPECT_EQ(report.*c.white_wins, 1u) << c.plies;
        EXPECT_EQ(report.*c.losses, 1u) << c.plies;
        EXPECT_EQ(report.*c.black_losses, 1u) << c.plies;
        // Exactly one phase takes each result, so the counters of the other phases stay at zero.
        EXPECT_EQ(report.opening_wins + report.middlegame_wins + report.endgame_wins, 1u) << c.plies;
        EXPECT_EQ(report.opening_losses + report.middlegame_losses + report.endgame_losses, 1u) << c.plies;
        EXPECT_EQ(report.draws, 1u);
    }
}

// Clock comments, glyphs and a side line do not lengthen the game; moves that
// do not play from the standard start (a Chess960 game) still count.
TEST(ReportAnalysis, PliesAreTheMovesOfTheMainLine) {
    // The annotated start holds four main-line plies, e4 e5 Nf3 Nc6, among clock comments, a $1
    // glyph, a nested side line and a ; comment. The rest of movetext is appended with those four
    // plies cut off, giving 41 and 42 plies. The third case is eight plies followed by
    // movetext(40), with 1. e4 numbered again: 48 plies, a middlegame.
    const struct {
        const char* name;
        std::string moves;
        std::uint64_t PlayerReport::*phase;
    } cases[] = {
        {"annotated 41 plies",
         "1. e4 {[%clk 0:02:59]} 1... e5 {[%clk 0:02:58]} 2. Nf3 $1 (2. Nc3 Nf6 3. Bc4 (3. f4) Nxe4) 2... Nc6 ; ok\n" +
             movetext(41).substr(std::string("1. e4 e5 2. Nf3 Nc6 ").size()),
         &PlayerReport::opening_wins},
        {"annotated 42 plies",
         "1. e4 {[%clk 0:02:59]} 1... e5 {[%clk 0:02:58]} 2. Nf3 $1 (2. Nc3 Nf6 3. Bc4 (3. f4) Nxe4) 2... Nc6 ; ok\n" +
             movetext(42).substr(std::string("1. e4 e5 2. Nf3 Nc6 ").size()),
         &PlayerReport::middlegame_wins},
        {"moves from another start position", "1. f4 Nf6 2. Nh3 g6 3. Bb3 d6 4. O-O Bg7 " + movetext(40),
         &PlayerReport::middlegame_wins},
    };
    for (const auto& c : cases) {
        Game g;
        g.moves = c.moves;
        EXPECT_EQ(analyze({g}).*c.phase, 1u) << c.name;
    }
}

TEST(ReportAnalysis, ResultsOtherThanTheThreeAreSkippedButCountTowardsTheLimit) {
    Game unfinished;
    unfinished.result = "*";
    // A game not of the user leads, then report_game_limit - 1 unfinished games and two wins of
    // the user. The unfinished games give no result but use up the limit, so the first win is the
    // last game taken and the second is dropped. The leading game is not the user's and uses none
    // of the limit.
    std::vector<Game> games(report_game_limit - 1, unfinished);
    Game won;
    games.push_back(won);  // the 500th game of the user
    games.push_back(won);  // beyond the limit
    Game other;            // not the user's: does not count
    other.white = "Carol";
    games.insert(games.begin(), other);
    const PlayerReport report = analyze(games);
    EXPECT_EQ(report.wins, 1u);
    EXPECT_EQ(report.games, 1u);
}

TEST(ReportAnalysis, TheFirstCompleteDateIsTheGamesDate) {
    const struct {
        const char* name;
        const char* lines;
        const char* period;
    } cases[] = {
        {"Date unknown, then UTCDate", "[Date \"????.??.??\"]\n[UTCDate \"2024.03.05\"]\n", "2024.03.05"},
        {"UTCDate, then unknown Date", "[UTCDate \"2024.03.05\"]\n[Date \"????.??.??\"]\n", "2024.03.05"},
        {"the first of two complete dates", "[Date \"2024.03.04\"]\n[UTCDate \"2024.03.05\"]\n", "2024.03.04"},
        {"partial date", "[Date \"2024.??.??\"]\n[UTCDate \"2023.12.31\"]\n", "2023.12.31"},
    };
    // The game's date is the first complete one among its date lines, whatever the tag, and a date
    // holding ? is passed over. With one game, the period starts and ends on that date.
    for (const auto& c : cases) {
        Game g;
        g.date_lines = c.lines;
        const PlayerReport report = analyze({g});
        EXPECT_EQ(report.period_start, c.period) << c.name;
        EXPECT_EQ(report.period_end, c.period) << c.name;
    }
    // Without any complete date, the period start and end stay at values past any real date in
    // each direction, and no month is recorded.
    Game undated;
    undated.date_lines = "[Date \"????.??.??\"]\n";
    const PlayerReport report = analyze({undated});
    EXPECT_EQ(report.period_start, "9999.99.99");
    EXPECT_EQ(report.period_end, "0000.00.00");
    EXPECT_TRUE(report.monthly.empty());
}

TEST(ReportAnalysis, MonthsAreSortedWithWinRatesPerColour) {
    // When user_white is false the names are swapped so alice plays Black, while the result string
    // stays from White's side.
    auto game = [](const char* date, bool user_white, const char* result) {
        Game g;
        g.date_lines = fmt::format("[UTCDate \"{}\"]\n", date);
        if (!user_white) std::swap(g.white, g.black);
        g.result = result;
        return g;
    };
    const PlayerReport report = analyze({game("2024.05.20", true, "1-0"), game("2024.04.02", false, "1-0"),
                                         game("2024.05.01", true, "0-1"), game("2024.05.02", true, "1-0"),
                                         game("2024.04.30", false, "0-1"), game("2024.05.09", false, "1/2-1/2")});
    // Each month reads as White games, White win rate, Black win rate and Black games. April has
    // two Black games, a 1-0 loss and a 0-1 win: 0 White games and 50% with Black. May has three
    // White games with two wins, 200/3%, and one Black draw, 0%. Months come sorted though the
    // games are not.
    const std::vector<MonthlyTrend> expected = {{"2024.04", 0, 0.0f, 50.0f, 2}, {"2024.05", 3, 200.0f / 3, 0.0f, 1}};
    EXPECT_EQ(report.monthly, expected);
    EXPECT_EQ(report.period_start, "2024.04.02");
    EXPECT_EQ(report.period_end, "2024.05.20");
}

// A time-control word in the event name, in any case, decides the class before the clock: a Blitz
// event at 600 is blitz and a Rapid one at 60 is rapid. Otherwise the clock decides: 120 and 60+1
// are bullet, 180+2 and 300 blitz, and 600 to 900 rapid, while 1800 and 1/259200 fall in no class.
TEST(ReportAnalysis, TimeControlClassesFromEventAndClock) {
    const struct {
        const char* event;
        const char* clock;
        std::uint64_t PlayerReport::*counter;
    } cases[] = {
        {"Live Chess", "180+2", &PlayerReport::blitz_wins},
        {"Live Chess", "300", &PlayerReport::blitz_wins},
        {"Casual BLITZ game", "600", &PlayerReport::blitz_wins},
        {"Live Chess", "600", &PlayerReport::rapid_wins},
        {"Live Chess", "600+5", &PlayerReport::rapid_wins},
        {"Live Chess", "900", &PlayerReport::rapid_wins},
        {"Rated Rapid game", "60", &PlayerReport::rapid_wins},
        {"Live Chess", "60+1", &PlayerReport::bullet_wins},
        {"Live Chess", "120", &PlayerReport::bullet_wins},
        {"Rated Bullet game", "-", &PlayerReport::bullet_wins},
        {"Live Chess", "1800", nullptr},
        {"Live Chess", "1/259200", nullptr},
    };
    for (const auto& c : cases) {
        Game g;
        g.event = c.event;
        g.time_control = c.clock;
        const PlayerReport report = analyze({g});
        const std::uint64_t classified = report.blitz_wins + report.rapid_wins + report.bullet_wins;
        if (c.counter) {
            EXPECT_EQ(report.*c.counter, 1u) << c.event << " " << c.clock;
            EXPECT_EQ(classified, 1u) << c.event << " " << c.clock;
        } else {
            EXPECT_EQ(classified, 0u) << c.event << " " << c.clock;
        }
    }
}

TEST(ReportAnalysis, RatingsGiveTheMeanOpponentAndThePerformance) {
    auto game = [](const char* user_elo, const char* opponent_elo, const char* result) {
        Game g;
        g.white_elo = user_elo;
        g.black_elo = opponent_elo;
        g.result = result;
        return g;
    };
    // alice is White here, so the first Elo is hers. A rating counts only above zero and up to
    // 4,000. Empty, ?, 0, negatives and anything higher leave that game out of the mean, the
    // performance and the stronger-opponent counts. The mean is cut to a whole number: 3001 / 3
    // gives 1000.
    const struct {
        const char* name;
        std::vector<Game> games;
        std::uint64_t average, tpr, higher_wins, higher_losses, higher_draws;
    } cases[] = {
        {"three wins, one loss, mean 1500",
         {game("1600", "1400", "1-0"), game("1600", "1600", "1-0"), game("1600", "1500", "1-0"),
          game("1600", "1500", "0-1")},
         1500,
         1700,
         1,
         0,
         0},
        {"an equal rating counts as stronger; unrated never",
         {game("1500", "1500", "1/2-1/2"), game("1500", "", "0-1"), game("1500", "?", "0-1")},
         1500,
         1500,
         0,
         0,
         1},
        {"the swing is cut toward zero",
         {game("0", "1001", "1-0"), game("0", "1000", "1-0"), game("0", "1000", "0-1")},
         1000,
         1133,
         2,
         1,
         0},
        {"never below zero", {game("200", "100", "0-1")}, 100, 0, 0, 0, 0},
        {"no rated game", {game("1500", "0", "1-0")}, 0, 0, 0, 0, 0},
        // A reply's Elo tag is not trusted: outside 0 to 4,000 it is no rating, so it neither overflows the
        // performance nor wraps the sum.
        {"a rating past any real one is none",
         {game("1500", "9223372036854775807", "1-0"), game("1500", "1600", "0-1")},
         1600,
         1200,
         0,
         1,
         0},
        {"huge ratings do not wrap the sum",
         {game("1500", "10000000000000000000", "1-0"), game("1500", "10000000000000000000", "1-0"),
          game("1500", "18446744073709551615", "0-1"), game("1500", "1500", "1/2-1/2")},
         1500,
         1500,
         0,
         0,
         1},
        {"4,000 is the highest rating; negative ones and 4,001 are none",
         {game("1500", "4000", "1-0"), game("1500", "4001", "0-1"), game("1500", "-1500", "0-1")},
         4000,
         4400,
         1,
         0,
         0},
        {"an own rating out of range is none, so a rated opponent is stronger",
         {game("99999", "2000", "1-0")},
         2000,
         2400,
         1,
         0,
         0},
    };
    // Performance is the mean opponent rating plus 400 times wins minus losses over rated games,
    // cut toward zero and floored at zero: 1500 + 400 * 2 / 4 = 1700, 1000 + 400 / 3 gives 1133,
    // and 100 - 400 gives 0. An opponent rated at or above the user counts as stronger, and a user
    // without a valid rating counts every rated opponent as stronger.
    for (const auto& c : cases) {
        const PlayerReport report = analyze(c.games);
        EXPECT_EQ(report.avg_opponent_rating, c.average) << c.name;
        EXPECT_EQ(report.estimated_tpr, c.tpr) << c.name;
        EXPECT_EQ(report.vs_higher_wins, c.higher_wins) << c.name;
        EXPECT_EQ(report.vs_higher_losses, c.higher_losses) << c.name;
        EXPECT_EQ(report.vs_higher_draws, c.higher_draws) << c.name;
    }
}

TEST(ReportAnalysis, StreaksFollowTheOrderOfTheText) {
    const struct {
        std::vector<const char*> results;  // from the user's (White's) side
        std::int32_t current;
        std::uint64_t best;
    } cases[] = {
        {{"1-0", "1-0", "0-1", "1-0", "1-0", "1-0"}, 3, 3},
        {{"1-0", "1-0", "1-0", "0-1", "0-1"}, -2, 3},
        {{"0-1", "1-0"}, 1, 1},
        {{"1-0", "1/2-1/2"}, 0, 1},
        {{"1/2-1/2", "0-1", "0-1", "0-1"}, -3, 0},
    };
    // Results are taken in text order. The current streak is the run at the end, counted up for
    // wins and down for losses and reset to 0 by a draw. The best streak is the longest run of
    // wins, so losses alone leave it at 0.
    for (const auto& c : cases) {
        std::vector<Game> games;
        for (const char* result : c.results) {
            Game g;
            g.result = result;
            games.push_back(g);
        }
        const PlayerReport report = analyze(games);
        EXPECT_EQ(report.current_streak, c.current);
        EXPECT_EQ(report.best_streak, c.best);
    }
}

TEST(ReportAnalysis, TheOpeningNameComesFromTheFirstRuleThatGivesOne) {
    // Table lines hold moves, a name and an optional variation split by |, and a game takes the
    // longest line its first plies match, shown as name | variation. The table outranks the
    // Opening tag, which outranks ECOUrl with its last path part's hyphens made spaces, which
    // outranks the bare ECO code. Only 15 plies are compared, so the 16-ply Two knights line
    // cannot match and that game falls back to e4 e5.
    const ReportOpeningNames names = report_opening_names(
        "e4 e5|King's pawn game\n"
        "e4 e5 Nf3 Nc6 Bb5|Ruy Lopez\n"
        "e4 e5 Nf3 Nc6 Bb5 a6|Ruy Lopez|Morphy defence\n"
        "e4 e5 Nf3 Nc6 Bc4 Bc5 0-0|Giuoco Piano|Castled\n"
        "e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Na5 Bb5 c6 dxc6 bxc6 Qf3 cxb5|Two knights|Too long\n"
        "not moves|Nothing\n");
    const struct {
        const char* name;
        const char* moves;
        const char* tags;
        const char* opening;
    } cases[] = {
        {"longest table line", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6", "[Opening \"Spanish\"]\n",
         "Ruy Lopez | Morphy defence"},
        {"moves read as the library reads them: glued NAGs, e.p., long algebraic",
         "1. e2-e4$1 e7-e5 2. Ng1-f3 {a comment} Nc6$6 3. Bf1-b5 a6", "", "Ruy Lopez | Morphy defence"},
        {"castling written with zeros in the table", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6", "",
         "Giuoco Piano | Castled"},
        {"only the first 15 moves are looked up",
         "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. Ng5 d5 5. exd5 Na5 6. Bb5+ c6 7. dxc6 bxc6 8. Qf3 cxb5", "",
         "King's pawn game"},
        {"Opening tag", "1. d4 d5", "[ECO \"D00\"]\n[Opening \"Queen's Pawn Game\"]\n", "Queen's Pawn Game"},
        {"ECOUrl", "1. d4 Nf6",
         "[ECO \"A45\"]\n[ECOUrl \"https://www.chess.com/openings/Indian-Game-Knights-Variation\"]\n",
         "Indian Game Knights Variation"},
        {"ECO", "1. d4 Nf6", "[ECO \"A45\"]\n", "ECO A45"},
        {"nothing known", "1. d4 Nf6", "", "Unknown Opening"},
    };
    for (const auto& c : cases) {
        Game g;
        g.moves = c.moves;
        g.opening_tags = c.tags;
        const PlayerReport report = analyze({g}, "alice", names);
        // With one won game every opening reads 100% Win, so only the name is under test.
        EXPECT_EQ(report.best_opening, std::string(c.opening) + " (100% Win)") << c.name;
    }
}

// Openings tallied in the order they first appear.
TEST(ReportAnalysis, BestAndWorstOpeningsWithTheirTies) {
    // An opening's win rate is wins over all its games, draws included in the count. On an equal
    // rate, a later opening with two games takes best or worst, but one with a single game does
    // not: French keeps best over Caro and Slav keeps worst over Dutch in the first case.
    auto game = [](const char* opening, const char* result) {
        Game g;
        g.opening_tags = fmt::format("[Opening \"{}\"]\n", opening);
        g.result = result;
        return g;
    };
    const struct {
        const char* name;
        std::vector<Game> games;
        const char* best;
        const char* worst;
        std::vector<std::string> notes;
    } cases[] = {
        {"a single game does not take a tie",
         {game("French", "1-0"), game("Caro", "1-0"), game("Slav", "0-1"), game("Dutch", "0-1")},
         "French (100% Win)",
         "Slav (0% Win)",
         {}},
        {"two games take a tie",
         {game("French", "1-0"), game("Caro", "1-0"), game("Caro", "1-0"), game("Slav", "0-1"), game("Dutch", "0-1"),
          game("Dutch", "0-1")},
         "Caro (100% Win)",
         "Dutch (0% Win)",
         {"Your Caro is deadly!", "Struggling against Dutch."}},
        {"a note at 60 % and one for a low rate",
         {game("Pirc", "1-0"), game("Pirc", "1/2-1/2"), game("Pirc", "1-0"), game("Pirc", "0-1"), game("Pirc", "1-0"),
          game("Grob", "1-0"), game("Grob", "0-1"), game("Grob", "0-1"), game("Grob", "1/2-1/2"),
          game("Grob", "1/2-1/2"), game("Grob", "1/2-1/2"), game("Grob", "0-1"), game("Grob", "0-1"),
          game("Grob", "1-0"), game("Grob", "0-1"), game("Grob", "0-1"), game("Grob", "1/2-1/2")},
         "Pirc (60% Win)",
         "Grob (17% Win)",
         {"Your Pirc is deadly!", "Struggling against Grob."}},
        {"a middling rate makes no note",
         {game("Pirc", "1-0"), game("Pirc", "0-1")},
         "Pirc (50% Win)",
         "Pirc (50% Win)",
         {}},
        {"an eighth rounds half up",
         {game("Scandi", "1-0"), game("Scandi", "0-1"), game("Scandi", "0-1"), game("Scandi", "0-1"),
          game("Scandi", "0-1"), game("Scandi", "0-1"), game("Scandi", "0-1"), game("Scandi", "0-1")},
         "Scandi (13% Win)",
         "Scandi (13% Win)",
         {"Struggling against Scandi."}},
    };
    // Best at 60% gets the deadly note and 50% none. Worst at 2 of 12, 17%, or 1 of 8, 12.5%
    // rounded up to 13, gets the struggling note. With one game per opening, the first case gets
    // no note.
    for (const auto& c : cases) {
        const PlayerReport report = analyze(c.games);
        EXPECT_EQ(report.best_opening, c.best) << c.name;
        EXPECT_EQ(report.worst_opening, c.worst) << c.name;
        EXPECT_EQ(report.notes, c.notes) << c.name;
    }
}

TEST(ReportAnalysis, AdviceFollowsWhereTheLossesHappen) {
    auto game = [](int plies, const char* result) {
        Game g;
        g.moves = movetext(plies);
        g.result = result;
        return g;
    };
    const struct {
        std::vector<Game> games;
        const char* advice;
    } cases[] = {
        {{game(20, "0-1"), game(50, "1-0")}, "Improve your Opening repertoire."},
        {{game(50, "0-1"), game(90, "0-1"), game(90, "0-1")}, "Practice your Endgame skills."},
        {{game(90, "0-1"), game(50, "1-0")}, "Practice your Endgame skills."},
        {{game(50, "0-1"), game(90, "0-1"), game(20, "1-0"), game(20, "1-0")}, "Solid performance!"},
        {{game(50, "0-1"), game(90, "0-1"), game(20, "1-0")}, "Keep practicing!"},
    };
    // Losses are grouped by phase: 20 plies is an opening loss, 50 a middlegame loss and 90 an
    // endgame loss. One opening loss brings the opening advice, and two endgame losses against one
    // middlegame loss, or a lone endgame loss, bring the endgame advice. With losses split evenly,
    // two wins against two losses give Solid performance! and one win gives Keep practicing!.
    for (const auto& c : cases) EXPECT_EQ(analyze(c.games).advice, c.advice);
}

}  // namespace
}  // namespace corvane
