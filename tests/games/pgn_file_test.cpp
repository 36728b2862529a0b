// Reading a PGN database file from disk: the game limit, line endings, bad
// lines and the scrambled ".dat" form.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "games/pgn_file.h"
#include "games/pgn_games.h"
#include "io/games/pgn_file_reader.h"
#include "support/ply_texts_print.h"
#include "support/temp_home.h"
#include "text/scramble.h"

namespace corvane {
namespace {

std::string game(int n) { return "[Event \"g" + std::to_string(n) + "\"]\r\n\r\n1. e4 e5 *\r\n"; }

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PgnFile, ReadsTheFirst2000GamesWithoutCarriageReturnsWindows1252AsUtf8) {
    const testing::TempHome home;
    std::string text = "[Event \"g0\"]\r\n[White \"\xc9tude \x80 \x81\"]\r\n\r\n{\xc9tude}\r\n1. e4 e5 *\r\n";
    std::string expected = "[Event \"g0\"]\n[White \"\u00c9tude \u20ac \u0081\"]\n\n{\u00c9tude}\n1. e4 e5 *\n";
    for (int n = 1; n <= 2001; ++n) {
        text += game(n);
        expected += "[Event \"g" + std::to_string(n) + "\"]\n\n1. e4 e5 *\n";
    }
    write("lib.pgn", text);

    const PgnLibrary first = read_pgn_library("lib.pgn", PgnFileRead::FirstGames, "key");
    ASSERT_EQ(first.games.size(), 2000u);
    EXPECT_TRUE(first.more);
    EXPECT_EQ(first.games[0].white, "\u00c9tude \u20ac \u0081");
    EXPECT_EQ(first.games[0].comments, (PlyTexts{{0, "\u00c9tude"}}));
    EXPECT_EQ(first, collect_pgn_text(expected, pgn_file_game_limit));

    const PgnLibrary whole = read_pgn_library("lib.pgn", PgnFileRead::Whole, "key");
    EXPECT_EQ(whole.games.size(), 2002u);
    EXPECT_EQ(whole, read_pgn_library_text(expected));
    EXPECT_FALSE(read_pgn_library("missing.pgn", PgnFileRead::FirstGames, "key").readable);
}

TEST(PgnFile, ADatFileInAnyLetterCaseIsUnscrambledWhole) {
    const testing::TempHome home;
    const std::string games = game(1) + game(2);
    write("ChessCom_me.DAT", unscramble_bytes(games, "corvane rookery"));
    const PgnLibrary library = read_pgn_library("ChessCom_me.DAT", PgnFileRead::FirstGames, "corvane rookery");
    EXPECT_EQ(library.games.size(), 2u);
    EXPECT_EQ(library, read_pgn_library_text(games));
}

std::string games_text(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += game(n);
    return text;
}

// One reader for every load: each keeps as many games as its source allows
// and says whether more followed.
TEST(PgnLibrary, KeepsTheGamesItsSourceAllowsAndSaysWhetherMoreFollowed) {
    const testing::TempHome home;
    const struct {
        const char* name;
        int games;
        PgnFileRead read;
        std::size_t kept;
        bool more;
    } cases[] = {
        {"database, 2,500 games", 2500, PgnFileRead::FirstGames, 2000, true},
        {"database, 2,000 games", 2000, PgnFileRead::FirstGames, 2000, false},
        {"opened file, 3,500 games", 3500, PgnFileRead::Whole, 3000, true},
        {"opened file, 3,000 games", 3000, PgnFileRead::Whole, 3000, false},
    };
    for (const auto& c : cases) {
        write("lib.pgn", games_text(c.games));
        const PgnLibrary library = read_pgn_library("lib.pgn", c.read, "key");
        EXPECT_EQ(library.games.size(), c.kept) << c.name;
        EXPECT_EQ(library.more, c.more) << c.name;
        EXPECT_TRUE(library.readable) << c.name;
    }
    const PgnLibrary pasted = read_pgn_library_text(games_text(3001));
    EXPECT_EQ(pasted.games.size(), 3000u);
    EXPECT_TRUE(pasted.more);

    EXPECT_FALSE(read_pgn_library("missing.pgn", PgnFileRead::Whole, "key").readable);
    std::filesystem::create_directory("folder.pgn");
    EXPECT_FALSE(read_pgn_library("folder.pgn", PgnFileRead::Whole, "key").readable);
    write("me.dat", unscramble_bytes(game(1) + game(2), "corvane rookery"));
    EXPECT_EQ(read_pgn_library("me.dat", PgnFileRead::FirstGames, "corvane rookery").games.size(), 2u);
    EXPECT_TRUE(read_pgn_library("me.dat", PgnFileRead::FirstGames, "another key").games.empty());
}

// The stream reads games as the whole text would: tags inside lines, CRLF
// endings, lines longer than the read buffer, a last line without its end,
// a line that is no UTF-8, and games without moves.
TEST(PgnLibrary, StreamedGamesAreTheGamesOfTheWholeText) {
    const testing::TempHome home;
    const std::string long_comment(200'000, 'x');
    const std::string text = "stray words [Event \"a\"]\r\n[White \"Ann\"]\r\n\r\n1. e4 {" + long_comment +
                             "} e5 2. Nf3 *\r\n[Event \"no moves\"]\n\n*\n"
                             "\xff\xfe\n[Event \"b\"] [Black \"Bo\"]\n\n1. d4 d5 [Event \"c\"]\n\n1. c4";
    write("mixed.pgn", text);
    const PgnLibrary library = read_pgn_library("mixed.pgn", PgnFileRead::Whole, "key");
    const auto whole = parse_pgn_games(text);
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(library.games, whole);
    EXPECT_EQ(library.games[0].comments, (PlyTexts{{1, long_comment}}));
    EXPECT_EQ(read_pgn_library_text(text).games, whole);
}

// Lines end in CRLF, LF or a mix: the file reader passes them with LF ends
// and the text read whole gives the same games, with the tags before the
// blank line and a comment over several lines kept whole in its game.
TEST(PgnLibrary, MixedLineEndsReadAsTheWholeText) {
    const testing::TempHome home;
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> moves;
        PlyTexts comments;
    } cases[] = {
        {"a comment over LF lines that look like tags, in a CRLF game",
         "[Event \"Rated Blitz game\"]\r\n[White \"Ann\"]\r\n[Black \"Bo\"]\r\n\r\n1. e4 {from the chat:\n"
         "[White \"Carl\"]\n\n[Result \"0-1\"]} e5 2. Nf3 *\r\n",
         {"e4", "e5", "Nf3"},
         {{1, "from the chat:\n[White \"Carl\"]\n\n[Result \"0-1\"]"}}},
        {"a CRLF blank line after an LF tag line",
         "[Event \"x\"]\n[White \"Ann\"]\n[Black \"Bo\"]\r\n\r\n1. e4 {[%clk 0:03:00]} e5\n",
         {"e4", "e5"},
         {{1, "[%clk 0:03:00]"}}},
        {"a comment over CRLF lines",
         "[Event \"x\"]\r\n[White \"Ann\"]\r\n[Black \"Bo\"]\r\n\r\n1. e4 {two\r\nlines} e5 (1... c5\r\n2. Nf3) *",
         {"e4", "e5"},
         {{1, "two\nlines"}}},
    };
    for (const auto& c : cases) {
        write("mixed.pgn", c.text);
        const PgnLibrary library = read_pgn_library("mixed.pgn", PgnFileRead::Whole, "key");
        ASSERT_EQ(library.games.size(), 1u) << c.name;
        EXPECT_EQ(library.games[0].white, "Ann") << c.name;
        EXPECT_EQ(library.games[0].black, "Bo") << c.name;
        EXPECT_EQ(library.games[0].moves, c.moves) << c.name;
        EXPECT_EQ(library.games[0].comments, c.comments) << c.name;
        EXPECT_EQ(library, read_pgn_library_text(c.text)) << c.name;
        EXPECT_EQ(parse_pgn_games(c.text), library.games) << c.name;
    }
}

// Pieces are read in batches shared among threads: the games kept are the
// first ones of the text, in its order, whatever the limit and wherever the
// batches end, and pieces without moves do not count; nor do games whose
// FEN tag does not read, which are counted by their number in the text.
TEST(PgnLibrary, GamesReadInBatchesKeepTheOrderOfTheText) {
    std::string text;
    std::size_t with_moves = 0;
    for (int n = 0; n < 1000; ++n) {
        const bool moves = n % 7 != 3;
        const bool bad_fen = n % 11 == 5;
        const bool set_up = n % 13 == 2 && !bad_fen;
        with_moves += moves && !bad_fen;
        text += "[Event \"e\"]\n[White \"P" + std::to_string(n) + "\"]\n";
        if (bad_fen) text += "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1\"]\n";
        if (set_up) text += "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n";
        text += "\n";
        text += moves ? (set_up ? "1... e5 2. Nf3 Nc6 *\n" : "1. e4 {c} e5 2. Nf3 *\n") : "*\n";
    }
    for (const std::size_t limit : {std::size_t(1), std::size_t(255), std::size_t(256), std::size_t(257),
                                    std::size_t(700), with_moves, std::size_t(3000)}) {
        PgnGameCollector collector(limit);
        for (std::size_t start = 0; start < text.size();) {
            const auto end = text.find('\n', start);
            if (!collector.add_line(std::string_view(text).substr(start, end - start))) break;
            start = end + 1;
        }
        const PgnLibrary library = collector.finish();
        std::vector<LibraryGame> expected;
        PgnTextGames read = read_pgn_text_games(text, limit);
        for (auto& game : read.games) expected.push_back(std::move(game.game));
        ASSERT_EQ(expected.size(), std::min(limit, with_moves)) << limit;
        EXPECT_EQ(library.games, expected) << limit;
        EXPECT_EQ(library.more, limit < with_moves) << limit;
        EXPECT_EQ(library.fen_faults, read.fen_faults) << limit;
        if (limit > 6) {
            EXPECT_EQ(library.fen_faults.first, 6u) << limit;
        }
    }
}

// The bytes this process has read so far (read(2) and its kind).
std::uint64_t bytes_read_by_process() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return 0;
}

// Reading stops after the last game kept, whether the games start with an
// Event tag or with other tags after the last game's result: the file goes on
// for 4 GiB after them (a hole reading as zeros), and only a few buffers of
// it are read.
TEST(PgnLibrary, ReadingStopsAfterTheLastGameKept) {
    std::string without_event;
    for (int n = 1; n <= 2100; ++n)
        without_event += "[White \"P" + std::to_string(n) + "\"]\n[Black \"Q\"]\n1. e4 e5 1-0\n";
    const struct {
        const char* name;
        std::string text;
    } sources[] = {{"Event tags", games_text(2100)}, {"no Event tags", without_event}};
    for (const auto& source : sources) {
        const testing::TempHome home;
        write("endless.pgn", source.text);
        std::filesystem::resize_file("endless.pgn", std::uintmax_t(4) << 30);
        const std::uint64_t before = bytes_read_by_process();
        const PgnLibrary library = read_pgn_library("endless.pgn", PgnFileRead::FirstGames, "key");
        const std::uint64_t read = bytes_read_by_process() - before;
        ASSERT_EQ(library.games.size(), 2000u) << source.name;
        EXPECT_TRUE(library.more) << source.name;
        EXPECT_EQ(library.games.back().moves, (std::vector<std::string>{"e4", "e5"})) << source.name;
        EXPECT_LT(read, source.text.size() + (std::uint64_t(1) << 20)) << source.name;
    }
}

// A FIFO, a folder or a device is refused at once with its own notice, never
// waited on: a FIFO without a writer would hold the worker (and the program's
// close) until something wrote to it.
TEST(PgnLibrary, WhatIsNotARegularFileIsRefusedAtOnce) {
    const testing::TempHome home;
    ASSERT_EQ(::mkfifo("games.pgn", 0600), 0);
    ASSERT_EQ(::mkfifo("games.dat", 0600), 0);
    std::filesystem::create_directory("folder.pgn");
    for (const char* path : {"games.pgn", "games.dat", "folder.pgn", "/dev/null", "/dev/zero"}) {
        auto reading = std::async(std::launch::async, [path] {
            return std::pair(read_pgn_library(path, PgnFileRead::Whole, "key"),
                             read_pgn_library(path, PgnFileRead::FirstGames, "key"));
        });
        if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Free the reader so that the test can end: open the FIFO's other end.
            const int fd = ::open(path, O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << path << " held the reader";
            continue;
        }
        const auto [library, first] = reading.get();
        EXPECT_TRUE(library.not_a_file) << path;
        EXPECT_FALSE(library.readable) << path;
        EXPECT_TRUE(library.games.empty()) << path;
        EXPECT_EQ(first, library) << path;
    }
    // A file that is missing is unreadable, not "not a file".
    const PgnLibrary missing = read_pgn_library("missing.pgn", PgnFileRead::Whole, "key");
    EXPECT_FALSE(missing.readable);
    EXPECT_FALSE(missing.not_a_file);
}

// CR alone ends a line as LF does, and a file without any line end reads in
// bounded memory: the lines are cut from each part read, and what is held
// between parts never passes two pieces, however long the line.
TEST(PgnLibrary, CrOnlyAndEndlessLinesReadInBoundedMemory) {
    std::string lf;
    for (int n = 0; n < 3000; ++n)
        lf += "[Event \"g\"]\n[White \"P" + std::to_string(n) + "\"]\n\n1. e4 {a long and winding note} e5 "
              "2. Nf3 ; a line comment\nNc6 3. Bb5 a6 1-0\n\n";
    std::string cr = lf, joined = lf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    // One line: games joined, the comments in braces.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    for (std::size_t at; (at = joined.find("; a line comment")) != std::string::npos;)
        joined.replace(at, 16, "{a line comment}");
    const auto expected = collect_pgn_text(lf, 5000).games;
    ASSERT_EQ(expected.size(), 3000u);

    for (const auto* text : {&cr, &joined}) {
        PgnGameCollector collector(5000);
        std::size_t most_held = 0;
        // The parts of a file read 64 KiB at a time, and odd sizes that cut CR LF pairs.
        for (std::size_t at = 0; at < text->size(); at += 65536) {
            ASSERT_TRUE(collector.add_text(std::string_view(*text).substr(at, 65536)));
            most_held = std::max(most_held, collector.held());
        }
        EXPECT_LT(most_held, 2 * pgn_line_piece_size);
        EXPECT_EQ(collector.finish().games, expected);
        EXPECT_EQ(collect_pgn_text(*text, 5000).games, expected) << "the text whole";
    }

    const testing::TempHome home;
    write("cr.pgn", cr);
    write("joined.pgn", joined);
    EXPECT_EQ(read_pgn_library("cr.pgn", PgnFileRead::Whole, "key").games, expected);
    EXPECT_EQ(read_pgn_library("joined.pgn", PgnFileRead::Whole, "key").games, expected);
    // CR LF pairs cut between parts are one line end.
    std::string crlf;
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    PgnGameCollector collector(5000);
    for (std::size_t at = 0; at < crlf.size(); at += 7) ASSERT_TRUE(collector.add_text(std::string_view(crlf).substr(at, 7)));
    EXPECT_EQ(collector.finish().games, expected);
}

}  // namespace
}  // namespace corvane
