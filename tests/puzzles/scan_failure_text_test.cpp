// The status line of a search whose puzzle file could not be read, in every
// language of the interface.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <filesystem>

#include "io/puzzles/scan_failure_text.h"
#include "puzzles/translated_text.h"
#include "settings/translations.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary home (home_) with a copy of the shipped translations in its work
// folder.
class ScanFailureText : public ::testing::Test {
protected:
    void SetUp() override {
        // home_ is a member, so it is built before SetUp runs and its work folder exists here; the
        // whole translations tree is copied in, subfolders included.
        fs::copy(fs::path(CORVANE_SOURCE_DIR) / "resources" / "translations", home_.work() / "translations",
                 fs::copy_options::recursive);
    }

    testing::TempHome home_;
};

TEST_F(ScanFailureText, NamesTheFileAndTheRowsInEveryLanguage) {
    ScanResult result;
    result.path = "/data/puzzles/lichess_db_puzzle.csv";
    result.rows_read = 4321;
    for (const ScanStatus status : {ScanStatus::CannotOpen, ScanStatus::NotPuzzleFile, ScanStatus::ReadFailed}) {
        result.status = status;
        // The English text is the baseline; every other language must differ from it, which
        // catches a language that quietly shows English.
        const auto english = scan_failure_text(testing::source_translations(), Language::English, result);
        ASSERT_TRUE(english);
        for (const Language language : all_values<Language>()) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(status) << " " << static_cast<int>(language));
            const auto text = scan_failure_text(testing::source_translations(), language, result);
            ASSERT_TRUE(text);
            EXPECT_NE(text->find(result.path.string()), std::string::npos) << *text;
            // A leftover "{$" means a placeholder was not filled.
            EXPECT_EQ(text->find("{$"), std::string::npos) << *text;
            // Text that still holds a "puzzle_file_" key name is reported as untranslated.
            EXPECT_EQ(text->find("puzzle_file_"), std::string::npos) << "untranslated: " << *text;
            // Only the ReadFailed message gives the row count (4321); the other two failures
            // mention only the path.
            EXPECT_EQ(text->find("4321") != std::string::npos, status == ScanStatus::ReadFailed) << *text;
            if (language != Language::English) {
                EXPECT_NE(*text, *english);
            }
        }
    }
    // The statuses that are not failures give no text at all.
    for (const ScanStatus status : {ScanStatus::Finished, ScanStatus::LimitReached, ScanStatus::Cancelled}) {
        result.status = status;
        EXPECT_FALSE(scan_failure_text(testing::source_translations(), Language::English, result));
    }
}

TEST(FillVariables, FillsKnownNamesOnceAndLeavesTheRest) {
    // Trace: both {$a} become 1, and {$b} becomes the literal "{$a}", which is not expanded again,
    // giving "1 and {$a}, 1".
    EXPECT_EQ(fill_variables("{$a} and {$b}, {$a}", {{"a", "1"}, {"b", "{$a}"}}), "1 and {$a}, 1");
    // Unknown names and an unclosed "{$a" are left exactly as written.
    EXPECT_EQ(fill_variables("{$unknown} {$a", {{"a", "1"}}), "{$unknown} {$a");
    EXPECT_EQ(fill_variables("plain", {}), "plain");
}

}  // namespace
}  // namespace corvane
