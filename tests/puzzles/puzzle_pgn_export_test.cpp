// The PGN export's text, and what the current-puzzle tab's buttons and the
// export dialogs' answers ask the runtime to do.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "effects/work.h"
#include "io/puzzles/puzzle_export.h"
#include "io/text/text_file.h"
#include "puzzles/puzzle_pgn.h"
#include "support/puzzle_rows.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

// Move numbers restart at 1 whatever the FEN's move count. "1..." is used when Black moves first.
// The solver, the side that replies to the first move, is tagged as Player.
TEST(PuzzlePgn, OneGamePerPuzzleWithTagsInOrderAndNumberedMoves) {
    struct Case {
        const char* name;
        Puzzle puzzle;
        std::string text;
    };
    Puzzle quoted = testing::export_row_white_opens();
    // A quote in a tag value and a backslash in another, used to check escaping.
    quoted.themes = "say \"mate\"";
    quoted.game_url = "C:\\games";
    const Case cases[] = {
        {"Black opens: the solver is White, 1...", testing::export_row_black_opens(),
         "[Event \"Chess Puzzle\"]\n"
         "[Site \"https://lichess.org/training/0009B\"]\n"
         "[Date \"2026.03.15\"]\n"
         "[White \"Player\"]\n"
         "[Black \"Opponent\"]\n"
         "[Result \"*\"]\n"
         "[GameID \"https://lichess.org/4MWQCxQ6/black#31\"]\n"
         "[FEN \"r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16\"]\n"
         "[SetUp \"1\"]\n"
         "[Opening \"Kings_Pawn_Game Kings_Pawn_Game_Leonardis_Variation\"]\n"
         "[PuzzleRating \"1112\"]\n"
         "[PuzzleRatingDeviation \"74\"]\n"
         "[PuzzlePopularity \"87\"]\n"
         "[PuzzleNbPlays \"569\"]\n"
         "[PuzzleThemes \"advantage middlegame short\"]\n"
         "\n"
         "1... bxc5 2. Bxg4 Bxg4 3. Qxg4 *\n\n"},
        {"White opens: the solver is Black, no opening tag", testing::export_row_white_opens(),
         "[Event \"Chess Puzzle\"]\n"
         "[Site \"https://lichess.org/training/c0N3c\"]\n"
         "[Date \"2026.03.15\"]\n"
         "[White \"Opponent\"]\n"
         "[Black \"Player\"]\n"
         "[Result \"*\"]\n"
         "[GameID \"https://lichess.org/Pq7Rt0Zc/black#81\"]\n"
         "[FEN \"8/5pk1/6p1/8/8/6P1/r4PKP/1R6 w - - 0 41\"]\n"
         "[SetUp \"1\"]\n"
         "[PuzzleRating \"800\"]\n"
         "[PuzzleRatingDeviation \"95\"]\n"
         "[PuzzlePopularity \"-100\"]\n"
         "[PuzzleNbPlays \"12\"]\n"
         "[PuzzleThemes \"endgame mate mateIn1 oneMove\"]\n"
         "\n"
         "1. Rb7 Rxf2+ *\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Success is the string alternative of the variant, so the expected text is wrapped the
        // same way.
        EXPECT_EQ(puzzles_pgn_text({c.puzzle}, "2026.03.15"), (std::variant<std::string, ExportFailure>(c.text)));
    }

    // Standard SAN whatever the language; tag values keep quotes and backslashes escaped.
    const auto both = std::get<std::string>(puzzles_pgn_text({testing::export_row_castles(), quoted}, "2026.03.15"));
    // Castling is written O-O-O here. Games are separated by a blank line after the result.
    EXPECT_NE(both.find("\n1. O-O-O d5 2. Nxc6 bxc6 *\n\n[Event "), std::string::npos);
    EXPECT_NE(both.find("[PuzzleThemes \"say \\\"mate\\\"\"]\n"), std::string::npos);
    EXPECT_NE(both.find("[GameID \"C:\\\\games\"]\n"), std::string::npos);

    // An empty list gives an empty string, not a failure.
    EXPECT_EQ(puzzles_pgn_text({}, "2026.03.15"), (std::variant<std::string, ExportFailure>(std::string())));
}

TEST(PuzzlePgn, LinksAndDates) {
    EXPECT_EQ(puzzle_training_link("0009B"), "https://lichess.org/training/0009B");
    // Everything outside the unreserved characters is percent-encoded byte by byte, slashes and
    // the UTF-8 bytes of é included, so the id cannot leave the training path.
    EXPECT_EQ(puzzle_training_link("a b/../?x=1#\xC3\xA9"),
              "https://lichess.org/training/a%20b%2F..%2F%3Fx%3D1%23%C3%A9");
    using namespace std::chrono;
    EXPECT_EQ(pgn_date(year{2026} / 3 / 5), "2026.03.05");
    // Years are padded to four digits.
    EXPECT_EQ(pgn_date(year{987} / 12 / 31), "0987.12.31");
    // An impossible date such as February 30 gives the PGN form for an unknown date.
    EXPECT_EQ(pgn_date(year{2026} / 2 / 30), "????.??.??");
}

TEST(PuzzlePgn, UnreadablePuzzleFailsTheWholeExportAndKeepsTheOldFile) {
    testing::TempHome home;
    // The file is seeded so the test can show that a failed export leaves the old text in place.
    ASSERT_FALSE(write_file_atomically("puzzles.pgn", "old").has_value());
    auto puzzles = testing::export_puzzles_of(2);
    // An empty board is the unreadable FEN, and it fails the whole export even though the first
    // puzzle is fine.
    puzzles[1].fen = "8/8/8/8/8/8/8/8 w - - 0 1";
    const auto failure = export_puzzles_pgn(puzzles, "2026.03.15", "puzzles.pgn");
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->reason.starts_with("puzzle x1: unreadable FEN")) << failure->reason;
    EXPECT_EQ(read_text_file("puzzles.pgn"), "old");
}

class PuzzleTabUpdate : public ::testing::Test {
protected:
    testing::SourceTranslations translations_;
    std::shared_ptr<testing::FakeEnvironment> environment_ = std::make_shared<testing::FakeEnvironment>();
    App app_ = testing::boot_state_app(environment_);

    // Wraps a tab message in msg::PuzzleTab and returns the Task the app answers with.
    Task tab(PuzzleTabMessage message) { return app_.update(msg::PuzzleTab{std::move(message)}); }
};

TEST_F(PuzzleTabUpdate, ButtonsBecomeClipboardLauncherAndScreenshotEffects) {
    // Unused leads to no effect at all.
    EXPECT_EQ(tab(puzzle_tab::Unused{}), Task::none());
    EXPECT_EQ(tab(puzzle_tab::CopyToClipboard{"8/8 w - - 0 1"}), Task::of(effect::ClipboardWrite{"8/8 w - - 0 1"}));

    const std::string link = "https://lichess.org/training/0009B";
    EXPECT_EQ(tab(puzzle_tab::OpenLink{link}), Task::of(effect::Launch{link}));
    EXPECT_EQ(tab(puzzle_tab::OpenLink{"http://lichess.org/x"}), Task::of(effect::Launch{"http://lichess.org/x"}));
    // Only http and https links are launched. Other schemes, bare paths, scheme-less links, links
    // containing a space and the empty string produce no task.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "lichess.org/x",
                                "https://lichess.org/a b", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(tab(puzzle_tab::OpenLink{refused}), Task::none());
    }

    // The window must be known before it can be captured.
    EXPECT_EQ(tab(puzzle_tab::TakeScreenshot{}), Task::none());
    app_.update(msg::WindowIdReceived{7});
    EXPECT_EQ(tab(puzzle_tab::TakeScreenshot{}), Task::of(effect::Screenshot{}));
}

TEST_F(PuzzleTabUpdate, ExportsAskForAPathThenHandTheResultsToTheWriter) {
    using effect::DialogMode;
    // The dialog carries the message it answers with, Save mode, one filter and a default file
    // name.
    EXPECT_EQ(tab(puzzle_tab::ExportPdf{}),
              Task::of(effect::FileDialog{
                  msg::ExportPdfPathChosen{}, DialogMode::Save, {{"pdf", {"pdf"}}}, "puzzles.pdf", {}}));
    EXPECT_EQ(tab(puzzle_tab::ExportPgn{}),
              Task::of(effect::FileDialog{
                  msg::ExportPgnPathChosen{}, DialogMode::Save, {{"pgn", {"pgn"}}}, "puzzles.pgn", {}}));

    // A cancelled dialog (nullopt) produces nothing.
    EXPECT_EQ(app_.update(msg::ExportPdfPathChosen{std::nullopt}), Task::none());
    EXPECT_EQ(app_.update(msg::ExportPgnPathChosen{std::nullopt}), Task::none());

    app_.puzzle.puzzles = testing::export_puzzles_of(4);
    app_.locale.language = Language::Dutch;
    environment_->clock = std::chrono::sys_days{std::chrono::year{2026} / 12 / 14} + std::chrono::hours{12};
    // The page text from the settings tab is parsed as pdf_page_count does, so "abc" asks for 50
    // pages.
    for (const auto& [typed, pages] : {std::pair{"12", 12}, {"-3", -3}, {"abc", 50}}) {
        SCOPED_TRACE(typed);
        app_.settings_tab.pdf_pages = typed;
        effect::ExportPuzzles pdf;
        pdf.format = effect::PuzzleExportFormat::Pdf;
        pdf.path = "/tmp/out.pdf";
        pdf.puzzles = app_.puzzle.puzzles;
        pdf.pdf_pages = pages;
        pdf.language = Language::Dutch;
        // Language and translations are taken from the app's locale when the path is chosen.
        pdf.translations = app_.locale.translations;
        EXPECT_EQ(app_.update(msg::ExportPdfPathChosen{"/tmp/out.pdf"}), Task::of(pdf));
    }

    // Dated by where the user is: past midnight in Tokyo while it is still
    // the 14th in UTC.
    environment_->clock = std::chrono::sys_days{std::chrono::year{2026} / 12 / 14} + std::chrono::hours{16};
    // The date comes from the environment's local day, the 15th, and not from the UTC clock, which
    // still reads the 14th.
    environment_->today = std::chrono::year{2026} / 12 / 15;
    effect::ExportPuzzles pgn;
    pgn.format = effect::PuzzleExportFormat::Pgn;
    pgn.path = "/tmp/out.pgn";
    pgn.puzzles = app_.puzzle.puzzles;
    pgn.date = "2026.12.15";
    EXPECT_EQ(app_.update(msg::ExportPgnPathChosen{"/tmp/out.pgn"}), Task::of(pgn));
}

TEST(PuzzleExportWork, WritesTheFileOrReportsWhyNot) {
    testing::TempHome home;
    effect::ExportPuzzles request;
    request.format = effect::PuzzleExportFormat::Pgn;
    request.puzzles = testing::export_puzzles_of(3);
    request.date = "2026.12.14";
    request.path = (home.work() / "puzzles.pgn").string();
    // nullopt means success. The file then holds exactly the text puzzles_pgn_text makes for the
    // same request.
    EXPECT_EQ(export_puzzles(request), std::nullopt);
    EXPECT_EQ(read_text_file(request.path), std::get<std::string>(puzzles_pgn_text(request.puzzles, request.date)));

    request.path = (home.work() / "missing" / "puzzles.pgn").string();
    // Writing into a folder that does not exist fails. The failure names the path, gives a reason
    // and is not marked as closing.
    const auto failure = export_puzzles(request);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file, request.path);
    EXPECT_FALSE(failure->reason.empty());
    EXPECT_FALSE(failure->closing);

    // Without the diagram font in the working folder no sheet is written.
    request.format = effect::PuzzleExportFormat::Pdf;
    request.path = (home.work() / "puzzles.pdf").string();
    // With no font/Alpha.ttf beside the working folder, the PDF request fails and no file appears.
    ASSERT_TRUE(export_puzzles(request).has_value());
    EXPECT_FALSE(std::filesystem::exists(request.path));
}

}  // namespace
}  // namespace corvane
