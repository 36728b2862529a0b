// The puzzle CSV format, read by the plain reader and by the block scanner:
// both must give the same puzzles for every odd input.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "io/puzzles/puzzle_csv_reader.h"
#include "io/puzzles/puzzle_scan.h"
#include "support/any_puzzle_query.h"
#include "support/puzzle_rows.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

// The ten column names in their usual order. The reader locates columns by name, so order may vary
// but spelling and case may not.
const std::string kHeader = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags";
// A full row whose opening tags column holds two tags separated by a space.
const std::string kRealRow =
    "0009B,r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16,b6c5 e2g4 h3g4 d1g4,1112,74,87,569,"
    "advantage middlegame short,https://lichess.org/4MWQCxQ6/black#31,"
    "Kings_Pawn_Game Kings_Pawn_Game_Leonardis_Variation";

// "id" for a puzzle read, "!Kind" for a record error.
using Outcome = std::string;

// Prefixing errors with "!" lets record errors and puzzle ids share one outcome list without
// clashing; "?" covers a value outside the listed kinds.
std::string kind_name(RecordErrorKind kind) {
    switch (kind) {
    case RecordErrorKind::MissingColumn: return "!MissingColumn";
    case RecordErrorKind::FieldCount: return "!FieldCount";
    case RecordErrorKind::BadInteger: return "!BadInteger";
    case RecordErrorKind::InvalidUtf8: return "!InvalidUtf8";
    case RecordErrorKind::UnclosedQuote: return "!UnclosedQuote";
    case RecordErrorKind::TooLong: return "!TooLong";
    }
    return "?";
}

// Reads until read_puzzle_record returns an empty optional. Each record is either a Puzzle or a
// RecordError, and an error does not end the loop. When a vector is passed, the puzzles are also
// kept so the scanner's output can be compared with them.
std::vector<Outcome> read_all(const std::string& text, std::vector<Puzzle>* puzzles = nullptr) {
    auto reader = PuzzleCsvReader::from_text(text);
    std::vector<Outcome> outcomes;
    while (auto record = read_puzzle_record(reader)) {
        if (const auto* puzzle = std::get_if<Puzzle>(&*record)) {
            outcomes.push_back(puzzle->puzzle_id);
            if (puzzles) puzzles->push_back(*puzzle);
        } else {
            outcomes.push_back(kind_name(std::get<RecordError>(*record).kind));
        }
    }
    return outcomes;
}

// The text is written in binary mode so CR and CRLF line ends reach the scanner byte for byte.
// Each call uses its own temporary home, and only the scanner's puzzles are returned.
std::vector<Puzzle> scan_text(const std::string& text) {
    testing::TempHome home;
    const auto path = home.work() / "puzzles.csv";
    std::ofstream(path, std::ios::binary) << text;
    ScanControl control;
    return scan_puzzle_csv(path, testing::any_puzzle_query(), control).puzzles;
}

// Builds a row with the ten fields in header order; a test plants a fault by passing an odd rating
// or themes value.
std::string row(std::string id, std::string rating = "1500", std::string themes = "fork short") {
    return id + ",8/8/8/8/8/8/k7/K7 w - - 0 1,a1a2 a2b2," + rating + ",80,90,100," + themes +
           ",https://lichess.org/abcdefgh#3,Sicilian_Defense";
}

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<Outcome> expected;
};

TEST(PuzzleCsvReader, ReadsOddInputsAndSkipsOnlyBadRecords) {
    // Worked numbers: "12x", "", " 15", "+-1", "-" and "1.5" are refused. 2147483648 is one above
    // the int32 maximum and is refused. -2147483648, "+15" and a zero-padded 2147483647 are read.
    // Row A with ",extra" has eleven fields and "B,1,2" has three; both give FieldCount. In the
    // reordered header, popularity -12 is accepted.
    const std::vector<CsvCase> cases = {
        {"real Lichess row", kHeader + "\n" + kRealRow + "\n", {"0009B"}},
        {"columns reordered, an extra column",
         "Extra,OpeningTags,GameUrl,Themes,NbPlays,Popularity,RatingDeviation,Rating,Moves,FEN,PuzzleId\n"
         "x,Sicilian_Defense,https://lichess.org/a#1,fork,7,-12,80,1500,a1a2,8/8/8/8/8/8/k7/K7 w - - 0 1,R1\n",
         {"R1"}},
        {"quoted commas and doubled quotes",
         kHeader + "\n" + row("Q1", "1500", "\"fork, pin \"\"x\"\"\"") + "\n",
         {"Q1"}},
        {"quoted line break",
         kHeader + "\n" + row("Q2", "1500", "\"fork\r\npin\"") + "\n" + row("Q3") + "\n",
         {"Q2", "Q3"}},
        {"bad numbers skip only their row",
         kHeader + "\n" + row("A") + "\n" + row("B", "12x") + "\n" + row("C", "") + "\n" + row("D", " 15") + "\n" +
             row("E", "2147483648") + "\n" + row("F", "-2147483648") + "\n" + row("G", "+15") + "\n" + row("H", "+-1") +
             "\n" + row("I", "000000000002147483647") + "\n" + row("J", "-") + "\n" + row("K", "1.5") + "\n" +
             row("L") + "\n",
         {"A", "!BadInteger", "!BadInteger", "!BadInteger", "!BadInteger", "F", "G", "!BadInteger", "I", "!BadInteger",
          "!BadInteger", "L"}},
        {"wrong field count",
         kHeader + "\n" + row("A") + ",extra\n" + "B,1,2\n" + row("C") + "\n",
         {"!FieldCount", "!FieldCount", "C"}},
        {"CR-only, CRLF and blank lines",
         kHeader + "\r" + row("A") + "\r\r" + row("B") + "\r\n\r\n" + row("C") + "\n\n",
         {"A", "B", "C"}},
        {"no final line end", kHeader + "\n" + row("A") + "\n" + row("B"), {"A", "B"}},
        {"invalid UTF-8",
         kHeader + "\n" + row("A", "1500", "fork \xC3\x28") + "\n" + row("B", "1500", "\xC0\xAF") + "\n" +
             row("C", "1500", "\xED\xA0\x80") + "\n" + row("D", "1500", "f\xC3\xA9te \xF0\x9F\x98\x80") + "\n",
         {"!InvalidUtf8", "!InvalidUtf8", "!InvalidUtf8", "D"}},
        {"byte-order mark before the header", "\xEF\xBB\xBF" + kHeader + "\n" + row("A") + "\n", {"A"}},
        {"a column missing",
         "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl\n" +
             row("A").substr(0, row("A").rfind(',')) + "\n",
         {"!MissingColumn"}},
        {"column names are case-sensitive",
         "puzzleid,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n" + row("A") + "\n",
         {"!MissingColumn"}},
        {"unclosed quote at the end",
         kHeader + "\n" + row("A") + "\n" + row("B", "1500", "\"fork") + "\n",
         {"A", "!UnclosedQuote"}},
        {"quote inside an unquoted field is text", kHeader + "\n" + row("A", "1500", "fo\"rk") + "\n", {"A"}},
        {"empty file", "", {}},
        {"header only", kHeader + "\n", {}},
    };
    // Each case is checked twice: the reader must give exactly the expected outcomes, and the
    // scanner must return the same puzzles while dropping the bad records.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Puzzle> puzzles;
        EXPECT_EQ(read_all(c.text, &puzzles), c.expected);
        EXPECT_EQ(scan_text(c.text), puzzles);
    }
}

TEST(PuzzleCsvReader, FieldValues) {
    std::vector<Puzzle> puzzles;
    // The Q themes field closes its quote after c, so the unquoted tail is appended. A doubled
    // quote becomes a single quote and the quoted CRLF is kept, which gives a,"b", then CRLF, then
    // ctail. The last row ends with a comma, which gives an empty opening tags field.
    read_all(kHeader + "\n" + kRealRow + "\n" + row("Q", "-7", "\"a,\"\"b\"\"\r\nc\"tail") + "\n" +
                 "c0N5e,8/8/4k3/R7/5K2/8/6r1/8 b - - 5 60,g2f2 "
                 "f4e4,2500,90,-12,8890,crushing,https://lichess.org/Zz9#119,\n",
             &puzzles);
    ASSERT_EQ(puzzles.size(), 3u);
    EXPECT_EQ(puzzles[0], testing::export_row_black_opens());
    EXPECT_EQ(puzzles[1].rating, -7);
    EXPECT_EQ(puzzles[1].themes, "a,\"b\"\r\nctail");
    EXPECT_EQ(puzzles[2].popularity, -12);
    EXPECT_EQ(puzzles[2].opening_tags, "");
}

TEST(PuzzleCsvReader, RecordLongerThanTheBoundIsSkipped) {
    // A stray quote that swallows a megabyte, then ordinary rows again.
    std::string text = kHeader + "\n" + row("A") + "\n" +
                       row("B", "1500", "\"" + std::string(kMaxRecordBytes, 'x') + "\"") + "\n" + row("C") + "\n" +
                       row("D", "1500", std::string(kMaxRecordBytes, 'y')) + "\n" + row("E") + "\n";
    std::vector<Puzzle> puzzles;
    EXPECT_EQ(read_all(text, &puzzles), (std::vector<Outcome>{"A", "!TooLong", "C", "!TooLong", "E"}));
    EXPECT_EQ(scan_text(text), puzzles);
}

TEST(PuzzleCsvReader, ErrorsCarryTheLineOfTheirRecord) {
    auto reader =
        PuzzleCsvReader::from_text(kHeader + "\n" + row("A", "1500", "\"x\ny\"") + "\n\n" + row("B", "?") + "\n");
    ASSERT_TRUE(read_puzzle_record(reader).has_value());
    const auto bad = read_puzzle_record(reader);
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(std::get<RecordError>(*bad), (RecordError{RecordErrorKind::BadInteger, 5}));
    EXPECT_FALSE(read_puzzle_record(reader).has_value());
}

}  // namespace
}  // namespace corvane
