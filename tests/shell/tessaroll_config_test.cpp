/*
 * Tests the settings reader and writer (config_from_json and config_to_json) against each other.
 * Most inputs are built from the writer's own output and then edited by text, so each case names
 * only the line it changes. The tests pin down several things: which texts the reader accepts,
 * which keys it requires, how absent or null optional keys read back, and how numbers are narrowed
 * or replaced. They also check that writing, reading and writing again gives the same text, and
 * that a rejection message never repeats the file's content.
 */
#include <gtest/gtest.h>

#include "settings/tessaroll_config.h"

#include <cmath>
#include <limits>
#include <string>

#include "support/temp_home.h"

namespace corvane {
namespace {

// A complete settings text with every required key, built from the writer so
// rows below only state what they change.
std::string complete_text() {
    // A default config plus a puzzle path is enough for the writer to emit every required key, so
    // removing any one of them later makes the text incomplete.
    TessarollConfig config;
    config.puzzle_db_location = "/data/puzzles.csv";
    return config_to_json(config);
}

// Replaces the whole line holding `"key":` (the value may not span lines).
std::string with_line(std::string text, const std::string& key, const std::string& new_line) {
    // The pattern includes the quotes and colon, so "last_opening" does not match
    // "last_opening_side". Only the first match is used, so a key that is also nested inside
    // last_variation would hit whichever comes first in the writer's order.
    const std::size_t at = text.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key;
    // rfind gives npos when the key is on the first line, and npos + 1 wraps to 0, so begin is
    // still the start of that line.
    const std::size_t begin = text.rfind('\n', at) + 1;
    std::size_t end = text.find('\n', at);
    // A trailing comma is left in place, so the new line must not end with one. For example, `
    // "maximized": true,` becomes `  "maximized": false,` when new_line is `  "maximized": false`.
    if (text[end - 1] == ',') --end;
    text.replace(begin, end - begin, new_line);
    return text;
}

std::string without_key(const std::string& text, const std::string& key) {
    // The key is given a new, unknown name: the object stays valid JSON.
    std::string out = text;
    // Exactly key.size() + 2 characters, the quoted name, are replaced and the colon is kept. For
    // example, `"lang":` becomes `"removed_lang":`, which the reader must skip as an unknown key.
    out.replace(out.find("\"" + key + "\":"), key.size() + 2, "\"removed_" + key + "\"");
    return out;
}

class TessarollConfigTest : public ::testing::Test {
protected:
    // Each test gets its own TempHome for as long as the fixture lives.
    testing::TempHome home_;
};

// Each row states a rule, an input text and whether the reader must accept it. All rows run even
// when an earlier one fails, and the rule is printed with any failure.
TEST_F(TessarollConfigTest, ReaderAcceptanceTable) {
    const std::string base = complete_text();
    struct Row {
        const char* rule;
        std::string text;
        bool accepted;
    };
    // The duplicate "b" inside an unknown key's value is accepted, while a duplicate unknown key
    // at the top level is rejected. Duplicates are therefore checked among an object's own keys
    // but not inside skipped values. Integer keys have their own width: export_pgs and
    // last_min_rating take signed 32-bit values, search_results_limit takes unsigned 64-bit
    // values, and none of them take a float or a string. window_width accepts an integer, but
    // 1e400, which overflows even a double, is rejected. Enum values must match the stored name
    // exactly, including its case and the "AtackingF2F7" spelling. The "variation as a string" row
    // cuts the text at last_variation and appends its own closing tail.
    const Row rows[] = {
        {"the writer's own output", base, true},
        {"whitespace after the closing brace", base + " \n\t", true},
        {"compact JSON in another key order",
         R"({"scramble_key":"corvane rookery","last_variation":{"family":"Sicilian","name":"x"},)"
         R"("lang":"Dutch","board_theme":"Enby","show_coordinates":true,"flip_board":true,)"
         R"("auto_load_next":false,"play_sound":false,"search_results_limit":7,"piece_theme":"FontAlpha",)"
         R"("puzzle_db_location":"p","maximized":true,"window_height":1,"window_width":2,)"
         R"("engine_limit":"movetime 100","export_pgs":1,"last_min_rating":2,"last_max_rating":3,)"
         R"("last_min_popularity":4,"last_theme":"AtackingF2F7","last_opening":"CaroKann"})",
         true},
        {"unknown keys of any value are skipped",
         with_line(base, "maximized", R"(  "foo": {"a": [1, {"b": 2, "b": 3}]}, "maximized": false)"), true},
        {"unknown key inside last_variation is skipped",
         with_line(base, "family", R"(    "family": "Any", "extra": 1)"), true},
        {"empty text", "", false},
        {"not an object", "[]", false},
        {"trailing text", base + "x", false},
        {"a second object", base + "{}", false},
        {"comment", "// settings\n" + base, false},
        {"duplicate known key", with_line(base, "maximized", R"(  "maximized": false, "maximized": true)"), false},
        {"duplicate unknown key", with_line(base, "maximized", R"(  "foo": 1, "foo": 1, "maximized": false)"), false},
        {"duplicate key in last_variation", with_line(base, "family", R"(    "family": "Any", "family": "Any")"),
         false},
        {"token null", with_line(base, "lichess_api_token", R"(  "lichess_api_token": null)"), false},
        {"token number", with_line(base, "lichess_api_token", R"(  "lichess_api_token": 5)"), false},
        {"export_pgs negative", with_line(base, "export_pgs", R"(  "export_pgs": -5)"), true},
        {"export_pgs beyond 32 bits", with_line(base, "export_pgs", R"(  "export_pgs": 2147483648)"), false},
        {"last_min_rating lowest 32-bit", with_line(base, "last_min_rating", R"(  "last_min_rating": -2147483648)"),
         true},
        {"last_min_rating below 32 bits", with_line(base, "last_min_rating", R"(  "last_min_rating": -2147483649)"),
         false},
        {"export_pgs as a float", with_line(base, "export_pgs", R"(  "export_pgs": 50.0)"), false},
        {"export_pgs as a string", with_line(base, "export_pgs", R"(  "export_pgs": "50")"), false},
        {"results limit negative", with_line(base, "search_results_limit", R"(  "search_results_limit": -5)"), false},
        {"results limit 64-bit maximum",
         with_line(base, "search_results_limit", R"(  "search_results_limit": 18446744073709551615)"), true},
        {"results limit beyond 64 bits",
         with_line(base, "search_results_limit", R"(  "search_results_limit": 18446744073709551616)"), false},
        {"bool as a number", with_line(base, "maximized", R"(  "maximized": 0)"), false},
        {"bool as a string", with_line(base, "play_sound", R"(  "play_sound": "true")"), false},
        {"width as an integer", with_line(base, "window_width", R"(  "window_width": 1200)"), true},
        {"width as a string", with_line(base, "window_width", R"(  "window_width": "1200")"), false},
        {"width null", with_line(base, "window_width", R"(  "window_width": null)"), false},
        {"enum in lower case", with_line(base, "piece_theme", R"(  "piece_theme": "cburnett")"), false},
        {"enum label instead of name", with_line(base, "board_theme", R"(  "board_theme": "NB colors")"), false},
        {"corrected theme spelling", with_line(base, "last_theme", R"(  "last_theme": "AttackingF2F7")"), false},
        {"stored theme spelling", with_line(base, "last_theme", R"(  "last_theme": "AtackingF2F7")"), true},
        {"side null", with_line(base, "last_opening_side", R"(  "last_opening_side": null)"), true},
        {"side in lower case", with_line(base, "last_opening_side", R"(  "last_opening_side": "white")"), false},
        {"variation family unknown", with_line(base, "family", R"(    "family": "Najdorf")"), false},
        {"variation name not text", with_line(base, "name", R"(    "name": 3)"), false},
        {"variation without family", with_line(base, "family", R"(    "extra": "Any")"), false},
        {"variation as a string",
         base.substr(0, base.find("\"last_variation\"")) + R"("last_variation": "Any", "last_opening_side": "Any"})",
         false},
        {"engine path as a number", with_line(base, "engine_path", R"(  "engine_path": 1)"), false},
        {"scramble key of 14 bytes", with_line(base, "scramble_key", R"(  "scramble_key": "corvane rooker")"), false},
        {"scramble key null", with_line(base, "scramble_key", R"(  "scramble_key": null)"), false},
        {"number out of range", with_line(base, "window_width", R"(  "window_width": 1e400)"), false},
    };
    for (const Row& row : rows) {
        const ConfigReadResult result = config_from_json(row.text);
        // Acceptance is checked both ways: a config must come with an empty error, and a rejection
        // must come with a non-empty one.
        EXPECT_EQ(result.config.has_value(), row.accepted) << row.rule << ": " << result.error;
        EXPECT_EQ(result.error.empty(), row.accepted) << row.rule;
    }
}

// Each required key is removed one at a time from an otherwise complete text.
TEST_F(TessarollConfigTest, EachRequiredKeyMustBePresent) {
    const std::string base = complete_text();
    for (const char* key :
         {"engine_limit",     "window_width",         "window_height", "maximized",      "puzzle_db_location",
          "piece_theme",      "search_results_limit", "play_sound",    "auto_load_next", "flip_board",
          "show_coordinates", "board_theme",          "lang",          "export_pgs",     "last_min_rating",
          "last_max_rating",  "last_min_popularity",  "last_theme",    "last_opening",   "last_variation"}) {
        const ConfigReadResult result = config_from_json(without_key(base, key));
        EXPECT_FALSE(result.config) << key;
        // The error has to name the missing key, not just report a failure.
        EXPECT_NE(result.error.find(key), std::string::npos) << result.error;
    }
}

TEST_F(TessarollConfigTest, OptionalKeysAbsentOrNull) {
    std::string text = complete_text();
    // All optional keys are removed together, so the check also covers the case where none of them
    // is present.
    for (const char* key : {"engine_path", "pgn_database_path", "last_opening_side", "trainer_book_path",
                            "lichess_api_token", "scramble_key"})
        text = without_key(text, key);
    const ConfigReadResult absent = config_from_json(text);
    ASSERT_TRUE(absent.config) << absent.error;
    EXPECT_EQ(absent.config->engine_path, std::nullopt);
    EXPECT_EQ(absent.config->last_opening_side, std::nullopt);  // none, not Any
    EXPECT_EQ(absent.config->trainer_book_path, std::nullopt);
    // An absent token reads as an empty string, not as nullopt.
    EXPECT_EQ(absent.config->lichess_api_token, "");
    // An absent scramble key falls back to kDefaultScrambleKey.
    EXPECT_EQ(absent.config->scramble_key, kDefaultScrambleKey);

    const auto side_null =
        config_from_json(with_line(complete_text(), "last_opening_side", R"(  "last_opening_side": null)"));
    ASSERT_TRUE(side_null.config);
    EXPECT_EQ(side_null.config->last_opening_side, std::nullopt);
    // A null side is written back as an explicit null rather than being left out, so the written
    // text still names the key.
    EXPECT_NE(config_to_json(*side_null.config).find("\"last_opening_side\": null,\n"), std::string::npos);
}

TEST_F(TessarollConfigTest, ValuesReadAsWritten) {
    const std::string base = complete_text();
    const auto width = config_from_json(with_line(base, "window_width", R"(  "window_width": 1200)"));
    ASSERT_TRUE(width.config);
    // The integer 1200 is read into the float width, and the writer then adds ".0".
    EXPECT_EQ(width.config->window_width, 1200.0f);
    EXPECT_NE(config_to_json(*width.config).find("\"window_width\": 1200.0,\n"), std::string::npos);

    const auto pgs = config_from_json(with_line(base, "export_pgs", R"(  "export_pgs": -5)"));
    ASSERT_TRUE(pgs.config);
    EXPECT_EQ(pgs.config->export_pgs, -5);
    EXPECT_NE(config_to_json(*pgs.config).find("\"export_pgs\": -5,\n"), std::string::npos);

    const auto dropped = config_from_json(with_line(base, "maximized", R"(  "foo": 1, "maximized": true)"));
    ASSERT_TRUE(dropped.config);
    EXPECT_TRUE(dropped.config->maximized);
    // Unknown keys are read past but not kept, so writing again drops "foo".
    EXPECT_EQ(config_to_json(*dropped.config).find("foo"), std::string::npos);

    // Beyond the 32-bit float range: the size falls back to its default rather
    // than becoming infinite.
    const auto huge = config_from_json(with_line(base, "window_height", R"(  "window_height": 1e39)"));
    ASSERT_TRUE(huge.config);
    // 1e39 is a valid double but larger than any float. It is accepted and replaced by 680, in
    // contrast with 1e400, which is rejected outright.
    EXPECT_EQ(huge.config->window_height, 680.0f);
}

// Every field is set to an unusual or extreme value: the integer limits, an empty path, quotes and
// backslashes, raw non-ASCII bytes, control characters, and a null side. This checks that reading
// the writer's output gives back an equal config.
TEST_F(TessarollConfigTest, EveryFieldRoundTrips) {
    TessarollConfig config = TessarollConfig::defaults("/data");
    config.engine_path = "/usr/games/stockfish";
    config.pgn_database_path = "";
    config.engine_limit = "movetime 500";
    config.window_width = 1234.567f;
    config.window_height = 0.1f;
    config.maximized = true;
    config.puzzle_db_location = "/tmp/p\xC3\xBAzzles \"quoted\"\\.csv";
    config.piece_theme = PieceTheme::FontAlpha;
    config.search_results_limit = std::numeric_limits<std::uint64_t>::max();
    config.play_sound = false;
    config.auto_load_next = false;
    config.flip_board = true;
    config.show_coordinates = true;
    config.board_theme = BoardTheme::MonochromeGreyDark;
    config.lang = Language::Chinese;
    config.export_pgs = std::numeric_limits<std::int32_t>::min();
    config.last_min_rating = 1500;
    config.last_max_rating = -1;
    config.last_min_popularity = 90;
    config.last_theme = PuzzleTheme::AtackingF2F7;
    config.last_opening = OpeningFilter::CaroKann;
    config.last_variation = {"Caro-Kann_Defense_Advance_Variation", OpeningFilter::CaroKann};
    config.last_opening_side = std::nullopt;
    config.trainer_book_path = "\xE4\xB8\xAD\t\n\x01";
    config.lichess_api_token = "lip_\"tok\\en";
    config.scramble_key = "0123456789abcde";

    const std::string text = config_to_json(config);
    const ConfigReadResult read = config_from_json(text);
    ASSERT_TRUE(read.config) << read.error;
    EXPECT_EQ(*read.config, config);
    // Writing what was read must give byte-identical text, so the writer's output is stable across
    // a round trip.
    EXPECT_EQ(config_to_json(*read.config), text);
    // The multibyte bytes are written unescaped, while tab, newline and byte 0x01 become JSON
    // escapes.
    EXPECT_NE(text.find(R"("trainer_book_path": "中\t\n\u0001",)"), std::string::npos) << text;
    // The float 1234.567f is written in its shortest form that reads back to the same float, not
    // as a longer decimal expansion.
    EXPECT_NE(text.find(R"("window_width": 1234.567,)"), std::string::npos) << text;
}

// Values the reader would reject are changed on the way out. NaN and negative infinity are written
// as the sizes shown, and the short scramble key does not survive as written.
TEST_F(TessarollConfigTest, WriterNeverWritesWhatTheReaderRejects) {
    TessarollConfig config;
    config.window_width = std::numeric_limits<float>::quiet_NaN();
    config.window_height = -std::numeric_limits<float>::infinity();
    config.scramble_key = "short";
    config.engine_limit = "bad \xFF byte";
    const std::string text = config_to_json(config);
    EXPECT_NE(text.find("\"window_width\": 1010.0,\n"), std::string::npos);
    EXPECT_NE(text.find("\"window_height\": 680.0,\n"), std::string::npos);
    const ConfigReadResult read = config_from_json(text);
    ASSERT_TRUE(read.config) << read.error;
    EXPECT_EQ(read.config->scramble_key, kDefaultScrambleKey);
    // The stray byte in engine_limit is written as the three bytes the test expects, so the text
    // stays readable and is not rejected.
    EXPECT_EQ(read.config->engine_limit, "bad \xEF\xBF\xBD byte");
}

TEST_F(TessarollConfigTest, RejectionReasonNeverQuotesTheFile) {
    const std::string secret = "lip_SECRETSECRET";
    const std::string broken =
        with_line(complete_text(), "lichess_api_token", "  \"lichess_api_token\": \"" + secret + "\" oops");
    // The text after the token value makes the file invalid, so the reader must fail. The failure
    // message must then not contain any of the token's text.
    const ConfigReadResult result = config_from_json(broken);
    ASSERT_FALSE(result.config);
    EXPECT_EQ(result.error.find("SECRET"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace corvane
