// The runtime writes puzzle exports off the GUI thread, and a failed export
// is shown in the window instead of passing for a success.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QLabel>

#include <filesystem>

#include "core/app.h"
#include "core/task.h"
#include "io/text/text_file.h"
#include "support/puzzle_rows.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

using testing::wait_until;

TEST(PuzzleExportRuntime, ExportsAreWrittenAndAFailureIsShown) {
    testing::BoardAppHome home;
    testing::qt_application();
    // A copy of Alpha.ttf is placed at font/Alpha.ttf under the current directory before the
    // window starts.
    std::filesystem::create_directories("font");
    std::filesystem::copy_file(std::filesystem::path(CORVANE_RUN_DIR) / "font" / "Alpha.ttf", "font/Alpha.ttf");
    testing::ShownWindow shown(testing::boot_state_app());
    ui::Runtime& runtime = shown.runtime();
    auto* notice = shown.window().findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_NE(notice, nullptr);

    effect::ExportPuzzles pdf;
    pdf.format = effect::PuzzleExportFormat::Pdf;
    pdf.path = (home.home().work() / "puzzles.pdf").string();
    pdf.puzzles = testing::export_puzzles_of(8);
    // The PGN export copies the PDF export's puzzles; only the format, the path and the date
    // differ.
    effect::ExportPuzzles pgn = pdf;
    pgn.format = effect::PuzzleExportFormat::Pgn;
    pgn.path = (home.home().work() / "puzzles.pgn").string();
    pgn.date = "2026.12.14";
    // Both exports run as one batch, and the test waits until both files are complete: the PDF
    // ending with its %%EOF line and the PGN ending with "*" and a blank line.
    runtime.start(Task::batch({Task::of(pdf), Task::of(pgn)}));
    EXPECT_TRUE(wait_until([&] {
        const auto sheet = read_text_file(pdf.path);
        const auto games = read_text_file(pgn.path);
        return sheet && sheet->ends_with("%%EOF\n") && games && games->ends_with("*\n\n");
    }));

    // The "missing" folder does not exist, so this write fails and the notice must name the path.
    pgn.path = (home.home().work() / "missing" / "puzzles.pgn").string();
    runtime.start(Task::of(pgn));
    EXPECT_TRUE(
        wait_until([&] { return notice->isVisible() && notice->text().contains(QString::fromStdString(pgn.path)); }));
    // A failed export leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(pgn.path));
}

}  // namespace
}  // namespace corvane
