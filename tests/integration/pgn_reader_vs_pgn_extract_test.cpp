// pgn-extract as an independent reader of whole PGN files: the same bytes go through our
// readers (the streamed file load, the text the paste box and the fetchers hand over, and the
// player names of Analyze) and through pgn-extract, and the games must agree: their number,
// the player tags, the result, the year and the main line (compared as UCI moves, so a
// spelling of SAN that both accept does not count as a difference).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "games/pgn_games.h"
#include "io/games/pgn_file_reader.h"
#include "support/files.h"
#include "support/pgn_extract_reading.h"
#include "support/pgn_file_generator.h"
#include "support/temp_home.h"
#include "update/board/game_loading.h"

namespace corvane {
namespace {

using testing::kPgnExtract;
using testing::number_from_environment;
using testing::pgn_extract_games;
using testing::read_file;
using testing::seen_games;
using Seen = testing::SeenGame;
using Oracle = testing::PgnExtractReading;

// Every reader of ours against pgn-extract on one file of bytes, or, where pgn-extract does not
// read the standard, on the bytes it reads as the standard reads `bytes`.
void expect_readers_agree(const std::string& name, const std::string& bytes, std::size_t games,
                          const std::string* pgn_extract_bytes = nullptr) {
    // Every failure inside this call carries the row's name. The tests call this once per table
    // row, so a failure would otherwise not say which shape broke.
    SCOPED_TRACE(name);
    // One path holds both versions in turn. pgn-extract's version is written and read first, then
    // the standard bytes replace it for our readers. Swapping the order would let pgn-extract read
    // the standard bytes, which it misreads where the two differ.
    const auto file = std::filesystem::current_path() / "shape.pgn";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before pgn-extract opens it.
    std::ofstream(file, std::ios::binary) << (pgn_extract_bytes ? *pgn_extract_bytes : bytes);
    const Oracle oracle = pgn_extract_games(file);
    // Opening for output without app truncates the file, so nothing of pgn-extract's longer or
    // shorter version is left behind the standard bytes.
    std::ofstream(file, std::ios::binary) << bytes;
    // ASSERT returns from this function, so our readers are never held to a reading pgn-extract
    // itself complained about; the log is shown to say why.
    ASSERT_TRUE(oracle.clean) << "pgn-extract reported on the file: " << read_file(file.string() + ".log");
    // This checks the table row itself: if pgn-extract finds a different count than the row
    // states, comparing our readers to it would test nothing the row meant.
    ASSERT_EQ(oracle.games.size(), games) << "the table row expects a different count of pgn-extract";

    // The streamed load reads the standard bytes back from disk, not from memory as the next check
    // does.
    const PgnLibrary streamed = read_pgn_library(file.string(), PgnFileRead::Whole, "");
    EXPECT_EQ(seen_games(streamed.games), oracle.games) << "the file load";
    // The same bytes as one string in memory: the path the paste box and the fetchers take.
    EXPECT_EQ(seen_games(parse_pgn_games(bytes)), oracle.games) << "the text";

    // Only the first game's players are compared, since those are what the oracle reports as
    // first_white and first_black.
    const PastedPlayers players = pasted_players(bytes);
    EXPECT_EQ(players.white, oracle.first_white) << "Analyze's White";
    EXPECT_EQ(players.black, oracle.first_black) << "Analyze's Black";
}

// Each row holds bytes and the count of games pgn-extract must find in them; every row goes to
// pgn-extract unchanged.
TEST(PgnReaderVsPgnExtract, FileShapesReadAsPgnExtractReadsThem) {
    // Failing once here with an install hint replaces a confusing failure in every row.
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const struct {
        const char* name;
        std::string bytes;
        std::size_t games;
    } shapes[] = {
        {"tags straight into their movetext",
         "[Event \"x\"]\n[White \"Ann\"]\n[Black \"Bo\"]\n1. e4 e5 2. Nf3 *\n\n"
         "[Event \"y\"]\n[White \"Cy\"]\n[Black \"Di\"]\n1. d4 d5 *\n\n",
         2},
        {"a separator line holding a space",
         "[Event \"x\"]\n[White \"Ann\"]\n \n1. e4 e5 2. Nf3 *\n\n[Event \"y\"]\n[White \"Cy\"]\n \n1. d4 d5 *\n \n",
         2},
        {"a separator line holding a tab, CRLF line ends",
         "[Event \"x\"]\r\n[White \"Ann\"]\r\n\t\r\n1. e4 e5 *\r\n\r\n[Event \"y\"]\r\n[White \"Cy\"]\r\n \t \r\n"
         "1. c4 *\r\n\t\r\n",
         2},
        {"a blank line inside a comment, no blank line after the tags",
         "[Event \"x\"]\n[White \"Ann\"]\n1. e4 {a note\n\nover two paragraphs} e5 2. Nf3 *\n\n"
         "[Event \"y\"]\n[White \"Cy\"]\n\n1. d4 {from the chat:\n\n[White \"Zed\"]\n} d5 *\n",
         2},
        {"Windows-1252 in a tag, a comment and a name",
         "[Event \"Caf\xe9 open\"]\n[White \"\xd6laf\"]\n[Black \"M\xfcller\"]\n[Result \"1-0\"]\n\n"
         "1. e4 e5 {gr\xfcn} 2. Nf3 Nc6 1-0\n\n"
         "[Event \"Z\xfcrich \x96 round 2\"]\n[White \"Anna\"]\n[Black \"\xc9mile\"]\n[Result \"0-1\"]\n\n"
         "1. d4 {na\xefve \x93quote\x94} d5 0-1\n\n"
         "[Event \"Paris\"]\n[White \"Fran\xe7ois\"]\n[Black \"Bo\"]\n[Result \"*\"]\n\n1. c4 *\n",
         3},
        {"tags without an Event tag after each result",
         "[White \"Ann\"]\n[Black \"Bo\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0\n"
         "[White \"Cy\"]\n[Black \"Di\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n\n"
         "[Site \"Club\"]\n[Date \"2021.05.01\"]\n[White \"Ed\"]\n\n1. c4 *\n",
         3},
        {"the result only as the termination marker",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n\n"
         "[Event \"c\"]\n[White \"Ed\"]\n\n1. e4 c5 1/2-1/2\n",
         3},
        {"tags on one line with the moves",
         "[White \"Morphy\"] [Black \"Duke Karl\"] [WhiteElo \"2690\"] 1.e4 e5 2.Nf3 d6 1-0\n"
         "[White \"Anderssen\"] [Black \"Kieseritzky\"] 1.e4 e5 2.f4 exf4 1-0\n",
         2},
        {"games without tags, each ending in its result", "1. e4 e5 2. Nf3 1-0\n\n1. d4 d5 0-1\n1. c4 *\n", 3},
        {"games set up from a FEN, either side to move, with and without SetUp",
         "[Event \"a\"]\n[White \"Ann\"]\n[SetUp \"1\"]\n"
         "[FEN \"rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2\"]\n\n2... Qh4 3. Nxh4 Nc6 0-1\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n[FEN \"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2\"]\n\n"
         "2. Nf3 Nc6 3. Bb5 *\n\n"
         "[Event \"c\"]\n[White \"Ed\"]\n[SetUp \"1\"]\n[FEN \"8/5pk1/6p1/8/8/6P1/r4PKP/1R6 w - - 0 41\"]\n\n"
         "41. Rb7 Rxf2+ 42. Kg1 1/2-1/2\n",
         3},
        {"notes after a result",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 e5 2. Nf3 1-0\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n\n",
         2},
        {"a stray brace inside a comment",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 {see {this line} e5 2. Nf3 Nc6 *\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n\n1. d4 {a {b} d5 {c} 2. c4 *\n\n[Event \"c\"]\n[White \"Ed\"]\n\n1. c4 *\n",
         3},
        {"a byte-order mark before an untagged first game", "\xEF\xBB\xBF" "1. e4 e5 2. Nf3 *\n\n1. d4 d5 *\n", 2},
        {"a byte-order mark before tags, CRLF", "\xEF\xBB\xBF[White \"Ann\"]\r\n\r\n1. e4 e5 *\r\n", 1},
        {"glyphs standing alone",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 ! e5 ?! 2. Nf3 !! Nc6 ?? 3. Bb5 !? a6 ? 4. Ba4 *\n", 1},
        {"CR-only line ends",
         "[Event \"a\"]\r[White \"Ann\"]\r\r1. e4 e5\r2. Nf3 *\r\r[Event \"b\"]\r[White \"Cy\"]\r\r1. d4 *\r", 2},
        // A comment that closes is a comment, whatever lines it holds.
        {"an Event line quoted in a comment",
         "[Event \"a\"]\n[White \"Ann\"]\n[Black \"Bo\"]\n\n1. e4 {quoted from a file:\n[Event \"x\"]\nend of quote} "
         "e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n",
         1},
        {"a whole game quoted in a comment, in the moves, before them and between games",
         "[Event \"b\"]\n[White \"Cy\"]\n[Black \"Di\"]\n\n1. d4 {a game I saw:\n\n[Event \"quoted\"]\n[White \"Q\"]\n"
         "[Black \"R\"]\n\n1. c4 c5 2. Nc3 1-0\n} d5 2. c4 0-1\n\n"
         "[Event \"c\"]\n[White \"Ed\"]\n[Black \"Flo\"]\n{Before the moves, a game from the club:\n\n"
         "[Event \"club\"]\n[White \"Gus\"]\n\n1. e4 e5 *\n}\n1. c4 e5 1/2-1/2\n"
         "{Next, from the archive:\n[Event \"archive\"]\n[White \"Hal\"]\n\n1. g3 *\n}\n\n"
         "[Event \"d\"]\n[White \"Ida\"]\n[Black \"Jan\"]\n\n1. b3 e5 *\n",
         3},
        {"a player's name of 200 kB",
         "[Event \"a\"]\n[White \"" + std::string(200 * 1000, 'n') + "\"]\n[Black \"Bo\"]\n\n1. e4 e5 *\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n[Black \"" + std::string(70 * 1000, 'm') + " Jr\"]\n\n1. d4 d5 *\n",
         2},
    };
    // No pgn-extract bytes are passed, so pgn-extract reads exactly the bytes our readers read.
    for (const auto& shape : shapes) expect_readers_agree(shape.name, shape.bytes, shape.games);
}

// Where pgn-extract departs from the standard, it reads the standard's meaning written its way.
TEST(PgnReaderVsPgnExtract, ShapesPgnExtractMisreadsReadAsTheStandardSays) {
    // Without the pgn-extract binary every row would fail, so the test stops here with the install
    // hint.
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const struct {
        const char* name;
        std::string bytes;
        // The same games written so pgn-extract reads them as the standard reads bytes: each ';'
        // comment becomes a brace comment running to the end of its line.
        std::string as_pgn_extract_reads_it;
        std::size_t games;
    } shapes[] = {
        {"a ';' comment runs to the end of its line (pgn-extract knows no ';' comment)",
         "[White \"Ann\"]\n\n1. e4 ; the king's pawn {1-0 [White \"X\"]\n1... e5 2. Nf3 *\n\n"
         "[White \"Cy\"]\n; a note before the moves\n1. d4 d5 ;)\n2. c4 *\n",
         "[White \"Ann\"]\n\n1. e4 { the king's pawn 1-0 [White \"X\"]}\n1... e5 2. Nf3 *\n\n"
         "[White \"Cy\"]\n{ a note before the moves}\n1. d4 d5 {)}\n2. c4 *\n",
         2},
    };
    // In the row, ';' swallows the brace, the quoted tag and the "1-0" to the end of the line, so
    // the first game goes on with 1... e5. The rewrite puts all of that inside braces so
    // pgn-extract sees the same moves.
    for (const auto& shape : shapes)
        expect_readers_agree(shape.name, shape.bytes, shape.games, &shape.as_pgn_extract_reads_it);
}

// Words and spellings beyond SAN that pgn-extract reads, some with a warning that it skipped a
// word it did not know (`e.p.`, a variation holding only a promotion's letter): every game it
// keeps, ours keep the same, with the same moves.
TEST(PgnReaderVsPgnExtract, SpellingsBeyondSanReadAsPgnExtractReadsThem) {
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const struct {
        const char* name;
        std::string bytes;
        std::size_t games;
        // Rows that set this expect pgn-extract to report a skipped word, so its log is not clean.
        bool pgn_extract_warns = false;
    } shapes[] = {
        {"NAGs glued to their moves",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5$1 a6 4. Ba4$2$14 Nf6 *\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n\n1. d4$1 d5 2. c4 $3e6 3. Nc3!$1 Nf6 0-1\n",
         2},
        {"e.p. glued to an en-passant capture as ep",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 d5 2. e5 f5 3. exf6ep Nxf6 4. d4 *\n", 1},
        {"e.p. after an en-passant capture, apart",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 d5 2. e5 f5 3. exf6 e.p. Nxf6 4. Nh3 d4 5. c4 dxc3 ep 6. bxc3 *\n",
         1, true},
        {"long algebraic",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e2-e4 e7-e5 2. Ng1-f3 Nb8-c6 3. Bf1xb5 a7-a6 4. Bb5xc6 d7xc6 "
         "5. e1-g1 Bf8-d6 6. d2-d4 e5xd4 7. Nf3xd4 Qd8-h4 1-0\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n\n1. e2e4 d7d5 2. e4:d5 Qd8xd5 3. Nb1-c3 Qd5-a5 4. g1f3 Ng8f6 0-1\n",
         2},
        {"promotions: long, lower case, without '=', without a piece",
         "[Event \"a\"]\n[White \"Ann\"]\n[FEN \"3r4/4P1k1/8/8/8/8/1p4K1/8 w - - 0 1\"]\n\n"
         "1. e7-e8=Q b1=q 2. Qe8-e4 Kg7-h6 *\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n[FEN \"3r4/4P1k1/8/8/8/8/1p4K1/8 w - - 0 1\"]\n\n1. exd8n b1Q 2. Nd8e6+ *\n\n"
         "[Event \"c\"]\n[White \"Ed\"]\n[FEN \"3r4/4P1k1/8/8/8/8/1p4K1/8 w - - 0 1\"]\n\n1. e8 b1 2. Qe4 *\n",
         3},
        {"a promotion's piece in parentheses",
         "[Event \"a\"]\n[White \"Ann\"]\n[FEN \"3r4/4P1k1/8/8/8/8/1p4K1/8 w - - 0 1\"]\n\n1. e8(Q) b1(Q) 2. Qe4 *\n",
         1, true},
        {"castling and pawn captures as other writers spell them",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 d5 2. ed Qxd5 3. Nf3 Bg4 4. Be2 Nc6 5. o-o O-O-O 6. d4 e5 "
         "7. de Qxd1 8. Rxd1 Rxd1+ 9. Bxd1 Bxf3 10. gf *\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. e1g1 Nf6 5. d3 OO *\n",
         2},
        {"piece letters in lower case and in German",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 e5 2. nf3 Sc6 3. Lb5 a6 4. bxc6 dc 5. Dd1-e2 Dd8-e7 6. kd1 *\n", 1},
        {"an empty or unknown Result tag takes the termination marker's",
         "[Event \"a\"]\n[White \"Ann\"]\n[Result \"\"]\n\n1. e4 e5 2. Nf3 0-1\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n[Result \"?\"]\n\n1. d4 d5 1-0\n",
         2},
        {"1/2 as the termination marker and as the Result",
         "[Event \"a\"]\n[White \"Ann\"]\n\n1. e4 e5 2. Nf3 1/2\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n[Result \"1/2\"]\n\n1. d4 d5 1/2\n\n"
         "[Event \"c\"]\n[White \"Ed\"]\n\n1. c4 c5 1/2 2. Nc3 *\n",
         4},
        {"Shredder-FEN castling letters of the corner rooks",
         "[Event \"a\"]\n[White \"Ann\"]\n[SetUp \"1\"]\n"
         "[FEN \"r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R w HAha - 4 8\"]\n\n"
         "8. O-O O-O-O 9. a3 *\n\n"
         "[Event \"b\"]\n[White \"Cy\"]\n[SetUp \"1\"]\n"
         "[FEN \"r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R b AHah - 5 8\"]\n\n"
         "8... O-O 9. O-O-O a6 *\n",
         2},
    };
    for (const auto& shape : shapes) {
        // Rows without a warning go through the common helper, which also checks Analyze's
        // players.
        if (!shape.pgn_extract_warns) {
            expect_readers_agree(shape.name, shape.bytes, shape.games);
            continue;
        }
        // Warning rows cannot use the helper, which asserts a clean log; they check the warning
        // and compare only the games.
        SCOPED_TRACE(shape.name);
        // The relative name and current_path() below both name the same file in the working
        // directory.
        std::ofstream("spelling.pgn", std::ios::binary) << shape.bytes;
        const Oracle oracle = pgn_extract_games(std::filesystem::current_path() / "spelling.pgn");
        // EXPECT, not ASSERT, so the games are still compared when pgn-extract unexpectedly stays
        // silent.
        EXPECT_FALSE(oracle.clean) << "the row expects pgn-extract to warn";
        ASSERT_EQ(oracle.games.size(), shape.games) << "the table row expects a different count of pgn-extract";
        // Only games pgn-extract kept are compared; the skipped words (e.p., a lone promotion
        // letter) must leave our moves the same as its.
        EXPECT_EQ(seen_games(read_pgn_library("spelling.pgn", PgnFileRead::Whole, "").games), oracle.games)
            << "the file load";
        EXPECT_EQ(seen_games(parse_pgn_games(shape.bytes)), oracle.games) << "the text";
    }
}

// Games as a large server exports them: random legal games with clock comments, marks, a NAG
// now and then and a variation of a legal alternative, in a library of `count` games.
struct Library {
    // Each game gets an Event tag when set; without it, a game starts at its Site tag.
    bool event_tags = true;
    bool blank_after_tags = true;
    // When set, every line end becomes CRLF after the text is built, separator lines included.
    bool crlf = false;
    // When set, one first name carries the single byte 0xFC instead of its ASCII spelling.
    bool windows_1252 = false;
    // This goes after each game's result line; "" puts the next game's tags straight after the
    // result.
    std::string separator = "\n";  // the line between one game and the next
};

std::string generated_library(int count, const Library& shape) {
    // A fixed seed gives the same library every run. The shape's flags consume no random numbers,
    // so all libraries in the test hold the same games and differ only in layout.
    std::mt19937 random(20260415);
    std::ostringstream out;
    const char* results[] = {"1-0", "0-1", "1/2-1/2", "*"};
    const char* first_names[] = {"Player", shape.windows_1252 ? "J\xfcrgen" : "Juergen", "Ana"};
    for (int n = 0; n < count; ++n) {
        std::ostringstream moves;
        chess::Position position = chess::Position::start();
        // The plies range from 10 to 119; the game ends sooner on a position without legal moves.
        const int plies = 10 + int(random() % 110);
        for (int ply = 0; ply < plies; ++ply) {
            const chess::MoveList legal = chess::legal_moves(position);
            // No legal moves means mate or stalemate, and the modulo below would then divide by
            // zero.
            if (legal.size() == 0) break;
            const std::size_t pick = random() % legal.size();
            const chess::Move move = legal[pick];
            // The number is read before the move is played. It is written only before White's
            // moves, and every game here starts with White to move.
            const unsigned number = position.fullmove_number();
            const bool white = position.side_to_move() == chess::Color::White;
            if (white) moves << number << ". ";
            moves << chess::to_san(position, move);
            if (random() % 23 == 0) moves << "!?";
            if (random() % 31 == 0) moves << " $2";
            // A clock comment such as "[%clk 0:02:37]": minutes 0 to 2, seconds 10 to 59.
            moves << " { [%clk 0:0" << random() % 3 << ":" << 10 + random() % 50 << "] }";
            // A variation needs a second legal move, which also keeps legal.size() - 1 from being
            // zero.
            if (legal.size() > 1 && random() % 17 == 0) {
                // The offset runs from 1 to size - 1, so the pick never returns to the played
                // move. With 5 moves, pick 3 and a draw of 2: (3 + 1 + 2) % 5 = 1.
                const chess::Move other = legal[(pick + 1 + random() % (legal.size() - 1)) % legal.size()];
                // The alternative is spelled in SAN from the same position as the played move, so
                // it is legal in its variation.
                moves << " (" << number << (white ? ". " : "... ") << chess::to_san(position, other) << ")";
            }
            // A line break after every seventh ply spreads the movetext over several lines.
            moves << (ply % 7 == 6 ? "\n" : " ");
            // The position advances only after the move and its alternative are written, since
            // both are spelled from the position before the move.
            position = chess::play(position, move);
        }
        // A mate decides the result; any other ending may carry any.
        const char* result = results[random() % 4];
        // The side to move in a mate has lost: White mated gives 0-1.
        if (chess::is_checkmate(position))
            result = position.side_to_move() == chess::Color::White ? "0-1" : "1-0";

        if (shape.event_tags) out << "[Event \"Rated Blitz game\"]\n";
        // For n = 25 the date is 2021.08.15: 10 + 25 % 14 = 21, 1 + 25 % 9 = 8, 25 % 10 = 5. The
        // White name is "Juergen 25", taken from first_names[25 % 3] = first_names[1].
        out << "[Site \"https://example.org/" << n << "\"]\n[Date \"20" << 10 + n % 14 << ".0" << 1 + n % 9
            << ".1" << n % 10 << "\"]\n[White \"" << first_names[n % 3] << " " << n << "\"]\n[Black \"Opponent "
            << n % 97 << "\"]\n[Result \"" << result << "\"]\n";
        // Games with n divisible by 4 have no Elo tags, so the tag sets vary in length.
        if (n % 4 != 0) out << "[WhiteElo \"" << 1200 + n % 1500 << "\"]\n[BlackElo \"" << 1300 + n % 1400 << "\"]\n";
        out << "[TimeControl \"180+0\"]\n";
        if (shape.blank_after_tags) out << "\n";
        // The result appears both in the Result tag and as the termination marker, so they always
        // agree.
        out << moves.str() << result << "\n" << shape.separator;
    }
    std::string text = out.str();
    // The conversion runs over the finished text, so a separator of " \t\n" becomes " \t\r\n".
    if (shape.crlf) {
        std::string crlf;
        // This reserves an estimated one extra byte per twenty, one '\r' per line; the string
        // still grows if lines are shorter.
        crlf.reserve(text.size() + text.size() / 20);
        for (const char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        text = std::move(crlf);
    }
    return text;
}

// Each layout is checked on 3000 generated games.
TEST(PgnReaderVsPgnExtract, AWholeLibraryOf3000GamesReadsAsPgnExtractReadsIt) {
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    const struct {
        const char* name;
        Library shape;
    } libraries[] = {
        {"as exported", {}},
        {"no blank line after the tags", {.blank_after_tags = false}},
        {"no Event tags, no line between games", {.event_tags = false, .separator = ""}},
        {"CRLF, whitespace-only separator lines", {.blank_after_tags = false, .crlf = true, .separator = " \t\n"}},
        {"Windows-1252 names", {.windows_1252 = true}},
    };
    for (const auto& library : libraries) {
        SCOPED_TRACE(library.name);
        const std::string bytes = generated_library(3000, library.shape);
        std::ofstream("library.pgn", std::ios::binary) << bytes;
        const Oracle oracle = pgn_extract_games(std::filesystem::current_path() / "library.pgn");
        // The log is cut to its first 2000 characters, so a long report stays readable.
        ASSERT_TRUE(oracle.clean) << read_file("library.log").substr(0, 2000);
        ASSERT_EQ(oracle.games.size(), 3000u);

        const PgnLibrary streamed = read_pgn_library("library.pgn", PgnFileRead::Whole, "");
        // A whole read of the file must not leave more flagged.
        EXPECT_FALSE(streamed.more);
        const auto ours = seen_games(streamed.games);
        // The count is asserted first, so the loop below never indexes past pgn-extract's games.
        ASSERT_EQ(ours.size(), oracle.games.size());
        // The games are compared one by one with ASSERT, so the first difference is reported by
        // its index and the run stops, instead of printing two 3000-game vectors.
        for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], oracle.games[i]) << "game " << i;
        // The in-memory text reader must give the same games as pgn-extract for the same bytes.
        EXPECT_EQ(seen_games(parse_pgn_games(bytes)), oracle.games) << "the text";
    }
}

// The PGN fuzz corpora: where pgn-extract reads a file without a complaint, we read the same
// games; where it refuses a game (an illegal move, a broken tag), it keeps nothing of that game
// while we keep the moves before the fault, so its games are then a part of ours, in order.
TEST(PgnReaderVsPgnExtract, TheFuzzCorporaReadAsPgnExtractReadsThem) {
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    std::size_t files = 0, clean_files = 0;
    for (const char* corpus : {"pgn_file", "pgn_game"}) {
        // The corpus folders are found from the source tree, not the working directory.
        const auto folder = std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/fuzz/corpus" / corpus;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            ++files;
            const std::string bytes = read_file(entry.path());
            std::ofstream("corpus.pgn", std::ios::binary) << bytes;
            const Oracle oracle = pgn_extract_games(std::filesystem::current_path() / "corpus.pgn");
            const auto streamed = seen_games(read_pgn_library("corpus.pgn", PgnFileRead::Whole, "").games);
            // Our two readers must agree with each other on every file, whatever pgn-extract makes
            // of it.
            EXPECT_EQ(seen_games(parse_pgn_games(bytes)), streamed) << "the text and the file load";
            // On a file pgn-extract reads without a complaint, the two lists must be equal.
            if (oracle.clean) {
                ++clean_files;
                EXPECT_EQ(streamed, oracle.games);
                continue;
            }
            // This checks that pgn-extract's games form an ordered subsequence of ours. Each game
            // is searched for only after the previous match. With ours A, B', C and pgn-extract's
            // A, C, A is found at 0 and C at 2, and B' (a game it refused) is skipped.
            auto at = streamed.begin();
            for (const Seen& game : oracle.games) {
                at = std::find(at, streamed.end(), game);
                ASSERT_NE(at, streamed.end()) << "pgn-extract's game " << game << " is not among ours";
                ++at;
            }
        }
    }
    // These floors keep an empty or mostly broken corpus from passing the test without comparing
    // anything.
    EXPECT_GE(files, 10u);
    EXPECT_GE(clean_files, 5u);
}

// The generator's games as pgn-extract must read them (moves in UCI) and as ours must (moves as
// written, in SAN).
std::vector<Seen> as_seen(const std::vector<testing::GeneratedGame>& games, bool uci) {
    std::vector<Seen> out;
    // The uci flag chooses which moves go in: UCI for pgn-extract's reading, SAN as written for
    // ours.
    for (const auto& game : games) out.push_back({game.white, game.black, game.result, game.year, uci ? game.uci : game.san});
    return out;
}

std::vector<Seen> as_seen(const std::vector<LibraryGame>& games) {
    std::vector<Seen> out;
    // Our readers' games keep their moves as stored in LibraryGame, to compare against the
    // generator's SAN.
    for (const auto& game : games) out.push_back({game.white, game.black, game.result, game.year, game.moves});
    return out;
}

// Files drawn from the grammar (support/pgn_file_generator.h) by a fixed seed, or by
// CORVANE_PGN_SEED (scripts/fuzz.sh gives a fresh one each run) for CORVANE_PGN_FILES files:
// our file load, our text reader and pgn-extract all find the games the generator wrote.
// pgn-extract reads each file in its dialect, with ';' comments written as brace comments.
TEST(PgnReaderVsPgnExtract, GeneratedFilesReadAsTheyWereWritten) {
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract)) << "install the pgn-extract package";
    const testing::TempHome home;
    // The seed comes from the environment when set, otherwise from the fixed default, so a failing
    // run can be repeated by passing its seed.
    const std::uint64_t seed = number_from_environment("CORVANE_PGN_SEED", 20261216);
    const std::uint64_t files = number_from_environment("CORVANE_PGN_FILES", 200);
    std::size_t games = 0, set_up = 0;
    for (std::uint64_t n = 0; n < files; ++n) {
        // Each file gets its own seed, derived from the run's seed and the file's index. The trace
        // prints it so a failing file can be regenerated alone; unsigned overflow only wraps.
        const std::uint64_t file_seed = seed * 1000003 + n;
        SCOPED_TRACE("CORVANE_PGN_SEED=" + std::to_string(seed) + ", file " + std::to_string(n) + " (generate_pgn_file(" +
                     std::to_string(file_seed) + "))");
        const auto standard = testing::generate_pgn_file(file_seed, testing::PgnDialect::Standard);
        const auto dialect = testing::generate_pgn_file(file_seed, testing::PgnDialect::PgnExtract);
        // Both dialects come from one seed and must describe the same games; only their bytes
        // differ.
        ASSERT_EQ(standard.games, dialect.games);
        games += standard.games.size();
        // This counts games set up from a FEN for the coverage floor at the end.
        for (const auto& game : standard.games) set_up += game.fen.has_value();

        // pgn-extract reads the dialect bytes, with ';' comments written as braces, and is
        // compared in UCI.
        std::ofstream("extract.pgn", std::ios::binary) << dialect.bytes;
        const Oracle oracle = pgn_extract_games(std::filesystem::current_path() / "extract.pgn");
        EXPECT_EQ(oracle.games, as_seen(standard.games, true))
            << "pgn-extract's reading, log: " << read_file("extract.log").substr(0, 2000);

        std::ofstream("generated.pgn", std::ios::binary) << standard.bytes;
        // Our readers read the standard bytes and are compared with the moves exactly as written.
        const auto expected = as_seen(standard.games, false);
        const PgnLibrary streamed = read_pgn_library("generated.pgn", PgnFileRead::Whole, "");
        EXPECT_EQ(as_seen(streamed.games), expected) << "the file load";
        EXPECT_EQ(as_seen(parse_pgn_games(standard.bytes)), expected) << "the text";
        // HasFailure sees any failure so far in the test. At the first failing file, its bytes are
        // saved to failed.pgn and printed, up to 4000 characters, and the loop stops rather than
        // burying that file under later ones.
        if (::testing::Test::HasFailure()) {
            std::ofstream("failed.pgn", std::ios::binary) << standard.bytes;
            ADD_FAILURE() << "the file:\n" << standard.bytes.substr(0, 4000);
            break;
        }
    }
    // These floors check the generator's spread. For 200 files they need 600 games and 66 from a
    // FEN, since 200 / 3 rounds down.
    EXPECT_GE(games, files * 3);
    EXPECT_GE(set_up, files / 3);
    // What a run compared, for the fuzzing script's log.
    std::cout << "compared " << files << " files, " << games << " games, " << set_up << " from a FEN\n";
}

}  // namespace
}  // namespace corvane
