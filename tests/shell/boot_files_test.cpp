/*
 * Tests the small text files read at boot: the player id pair, the toolbar geometry and the data
 * folder they live in. Parsers are checked on strings directly. Readers and writers run against a
 * temporary home from TempHome, so the folder and files can be created and inspected. The cases
 * pin which inputs are kept as written, which are clamped and which fall back to defaults or empty
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "games/player_ids.h"
#include "io/games/player_ids_file.h"
#include "io/settings/data_folder.h"
#include "io/window/toolbar_geometry_file.h"
#include "support/temp_home.h"
#include "window/toolbar_geometry.h"

namespace corvane {
namespace {

TEST(PlayerIds, ExactlyTwoCommaSeparatedFieldsKeptAsWritten) {
    struct Case {
        const char* text;
        const char* lichess;
        const char* chesscom;
    };
    // The text must split into exactly two fields at one comma, otherwise both ids are empty.
    // Fields keep any trailing bytes, such as a newline.
    const Case cases[] = {
        {"alice,bob", "alice", "bob"},
        {"alice,bob\n", "alice", "bob\n"},  // no trimming: the line break stays
        {"\xEF\xBB\xBF" "alice,bob", "alice", "bob"},  // an editor's byte-order mark is no part of the name
        {"alice", "", ""},
        {"a,b,c", "", ""},
        {"", "", ""},
        {",", "", ""},
    };
    for (const auto& c : cases) {
        const auto ids = parse_player_ids(c.text);
        EXPECT_EQ(ids.lichess, c.lichess) << c.text;
        EXPECT_EQ(ids.chesscom, c.chesscom) << c.text;
    }
}

TEST(ToolbarGeometry, ParsesClampsAndFallsBack) {
    struct Case {
        const char* text;
        ToolbarGeometry expected;
    };
    // These defaults come back whenever the text is not exactly four plain numbers.
    const ToolbarGeometry defaults{30, 80, 290, 600};
    // Values are clamped: x and y to at least 0, width to at least 220 and height to at least 200,
    // so 100,100 becomes 220,200. NaN takes those minima, while a sign and decimals pass. A stray
    // blank, a newline, or a missing or extra field gives the defaults.
    const Case cases[] = {
        {"10,20,100,100", {10, 20, 220, 200}},
        {"-5,-5,300,700", {0, 0, 300, 700}},
        {"1.5,+2,220,200", {1.5f, 2, 220, 200}},
        {"nan,NaN,nan,nan", {0, 0, 220, 200}},
        {"10,20,30", defaults},
        {"10,20,30,x", defaults},
        {"10,20,300,700\n", defaults},
        {" 10,20,300,700", defaults},
        {"10,20,300,700,1", defaults},
        {"", defaults},
    };
    for (const auto& c : cases) {
        const auto g = parse_toolbar_geometry(c.text);
        EXPECT_EQ(g.x, c.expected.x) << c.text;
        EXPECT_EQ(g.y, c.expected.y) << c.text;
        EXPECT_EQ(g.width, c.expected.width) << c.text;
        EXPECT_EQ(g.height, c.expected.height) << c.text;
    }
}

TEST(ToolbarGeometry, InfinityIsHeldToAFiniteCeiling) {
    // The infinity spellings and 1e39, which overflows a float, must all end finite and no larger
    // than 100000. Negative infinity for x falls to the lower bound 0.
    const auto g = parse_toolbar_geometry("inf,Infinity,INF,1e39");
    for (float v : {g.x, g.y, g.width, g.height}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_LE(v, 100000.0f);
    }
    EXPECT_EQ(parse_toolbar_geometry("-inf,0,0,0").x, 0.0f);
}

TEST(ToolbarGeometry, WritesTheShortestFormAndReadsItBack) {
    testing::TempHome home;
    // Whole values print without a fraction. The write reports success as no error, and the value
    // read back matches exactly, since 12.25 is exact in binary.
    EXPECT_EQ(format_toolbar_geometry({30, 80, 290, 600}), "30,80,290,600");
    EXPECT_EQ(format_toolbar_geometry({0.1f, 290.5f, 220, 200}), "0.1,290.5,220,200");
    ASSERT_EQ(write_toolbar_geometry({12.25f, 40, 333, 444}), std::nullopt);
    const auto g = read_toolbar_geometry();
    EXPECT_EQ(g.x, 12.25f);
    EXPECT_EQ(g.height, 444.0f);
}

TEST(DataFolder, LivesUnderTheHomeAndIsCreatedOnlyWhenAsked) {
    testing::TempHome home;
    // app_data_path only builds a path under the home's .local/share. The folder appears only
    // after create_data_folder, which reports success as no error.
    const auto path = app_data_path("settings.json");
    EXPECT_EQ(path, home.home() / ".local/share/Corvane/settings.json");
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));  // naming a file makes nothing
    EXPECT_EQ(create_data_folder(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
}

TEST(DataFolder, AMissingFileReadsAsEmptyIds) {
    testing::TempHome home;
    ASSERT_EQ(create_data_folder(), std::nullopt);
    // With the folder made but no file, the ids read empty. Once "me,you" is written, the second
    // field is returned.
    const auto ids = read_player_ids();
    EXPECT_TRUE(ids.lichess.empty());
    std::ofstream(app_data_path("player_ids.txt")) << "me,you";
    EXPECT_EQ(read_player_ids().chesscom, "you");
}

TEST(DataFolder, PlayerIdsThatAreNotUtf8TextReadAsEmpty) {
    testing::TempHome home;
    ASSERT_EQ(create_data_folder(), std::nullopt);
    struct Case {
        const char* name;
        std::string bytes;
        const char* lichess;
        const char* chesscom;
    };
    // Valid multibyte text is kept byte for byte. A stray byte, a cut sequence, an overlong form
    // or an encoded surrogate makes both ids empty rather than partly read.
    const Case cases[] = {
        {"accented names", "Jos\xC3\xA9,Zo\xC3\xAB\n", "Jos\xC3\xA9", "Zo\xC3\xAB\n"},
        {"Latin-1 byte", "Jos\xE9,bob", "", ""},
        {"cut sequence at the end", "alice,bo\xC3", "", ""},
        {"overlong comma",
         "alice\xC0\xAC"
         "bob,carol",
         "", ""},
        {"encoded surrogate", "alice,\xED\xA0\x80", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode with truncation writes the bytes exactly and replaces the previous case's
        // file.
        std::ofstream(app_data_path("player_ids.txt"), std::ios::binary | std::ios::trunc) << c.bytes;
        const auto ids = read_player_ids();
        EXPECT_EQ(ids.lichess, c.lichess);
        EXPECT_EQ(ids.chesscom, c.chesscom);
    }
}

}  // namespace
}  // namespace corvane
