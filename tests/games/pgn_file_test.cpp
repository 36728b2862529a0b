// Reading a PGN database file from disk: the game limit, line endings, bad
// lines and the scrambled ".dat" form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "games/pgn_file.h"
#include "support/temp_home.h"
#include "text/scramble.h"

namespace corvane {
namespace {

std::string game(int n) { return "[Event \"g" + std::to_string(n) + "\"]\r\n\r\n1. e4 e5 *\r\n"; }

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PgnFile, ReadsTheFirst2000GamesWithoutCarriageReturnsOrBadLines) {
    const testing::TempHome home;
    std::string text = "\xff\xfe broken line\n";
    for (int n = 1; n <= 2001; ++n) text += game(n);
    write("lib.pgn", text);

    const std::string read = read_pgn_file("lib.pgn");
    EXPECT_TRUE(read.starts_with("[Event \"g1\"]\n\n1. e4 e5 *\n"));
    EXPECT_TRUE(read.ends_with("[Event \"g2000\"]\n\n1. e4 e5 *\n"));
    EXPECT_EQ(read.find('\r'), std::string::npos);
    EXPECT_EQ(read.find("broken"), std::string::npos);

    EXPECT_EQ(read_pgn_database("lib.pgn", PgnFileRead::Whole, "key"), text);
    EXPECT_EQ(read_pgn_database("missing.pgn", PgnFileRead::FirstGames, "key"), "");
}

TEST(PgnFile, ADatFileInAnyLetterCaseIsUnscrambledWhole) {
    const testing::TempHome home;
    const std::string games = game(1) + game(2);
    write("ChessCom_me.DAT", unscramble_bytes(games, "corvane rookery"));
    EXPECT_EQ(read_pgn_database("ChessCom_me.DAT", PgnFileRead::FirstGames, "corvane rookery"), games);
}

}  // namespace
}  // namespace corvane
