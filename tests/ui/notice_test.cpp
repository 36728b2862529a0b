// The window's notice (a failure, or where a save went, with a close button)
// and the board screenshot's crop in a real window whose toolbar is docked.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QLabel>
#include <QToolButton>

#include <filesystem>

#include "core/app.h"
#include "support/puzzle_rows.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"
#include "ui/main_window.h"
#include "ui/runtime.h"
#include "window/screenshot_crop.h"

namespace corvane {
namespace {

using testing::wait_until;

TEST(Notice, SaysWhereAnExportWentClearsAnOlderFailureAndCanBeDismissed) {
    testing::BoardAppHome home;
    testing::qt_application();
    testing::ShownWindow shown(testing::boot_state_app());
    ui::Runtime& runtime = shown.runtime();
    auto* notice = shown.window().findChild<QLabel*>(QStringLiteral("notice"));
    auto* close = shown.window().findChild<QToolButton*>(QStringLiteral("notice_close"));
    ASSERT_TRUE(notice && close);

    // A PGN export of two puzzles, first sent to a path that cannot be written and then to one
    // that can.
    effect::ExportPuzzles pgn;
    pgn.format = effect::PuzzleExportFormat::Pgn;
    pgn.puzzles = testing::export_puzzles_of(2);
    pgn.date = "2026.12.14";
    // The check waits for the notice to be visible with exactly this text.
    const auto shows = [&](const QString& text) {
        return wait_until([&] { return notice->isVisible() && notice->text() == text; });
    };

    // The "missing" folder is never created, so this save fails and the notice starts with "Could
    // not save".
    pgn.path = (home.home().work() / "missing" / "puzzles.pgn").string();
    runtime.start(Task::of(pgn));
    ASSERT_TRUE(wait_until([&] { return notice->isVisible() && notice->text().startsWith("Could not save"); }))
        << notice->text().toStdString();

    // The work folder exists, so this save succeeds and its notice replaces the older failure.
    pgn.path = (home.home().work() / "puzzles.pgn").string();
    runtime.start(Task::of(pgn));
    EXPECT_TRUE(shows(QString::fromStdString("Saved to " + pgn.path))) << notice->text().toStdString();
    // The failure flag is cleared along with the failure's text.
    EXPECT_FALSE(runtime.app().notice.failure);

    // Closing empties both the label and the app's notice, and the close button hides too.
    close->click();
    EXPECT_TRUE(wait_until([&] { return notice->text().isEmpty() && runtime.app().notice.empty(); }));
    EXPECT_FALSE(close->isVisible());
}

TEST(Notice, AScreenshotSaysWhereItWent) {
    testing::BoardAppHome home;
    testing::qt_application();
    testing::ShownWindow shown(testing::boot_state_app());
    ui::Runtime& runtime = shown.runtime();
    WindowScreenshot shot;
    // A 4x4 image at 4 bytes per pixel needs 64 bytes, all set to 0x7f; the board covers the whole
    // image.
    shot.width = shot.height = 4;
    shot.rgba.assign(4 * 4 * 4, '\x7f');
    shot.board_width = shot.board_height = 4;
    const std::string path = (home.home().work() / "board.jpg").string();
    // The chosen path is queued straight to the runtime, as if a save dialog had returned it.
    runtime.enqueue(msg::ScreenshotPathChosen{path, shot});
    EXPECT_TRUE(wait_until([&] { return runtime.app().notice.text == "Saved to " + path; }));
    // The notice must not claim a save that did not happen: the file has to exist.
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

// With the toolbar docked and a notice above the screens, the crop is still
// exactly the board with its coordinates: no toolbar, no rank cut off.
TEST(BoardScreenshot, TheCropIsTheBoardWhateverDocksAboveIt) {
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    // With coordinates shown, the crop must include the rank and file labels.
    app.settings_tab.show_coordinates = true;
    app.toolbar.collapsed = true;  // docked above the screens
    // The failure puts a notice above the screens as well as the docked toolbar.
    app.notice.fail("x", "a notice above the screens");
    testing::ShownWindow shown(std::move(app), QSize(1010, 680));
    ui::MainWindow& window = shown.window();

    auto* area = window.findChild<ui::MainAreaView*>();
    ASSERT_TRUE(area && area->board()->isVisible());
    ui::BoardWidget* board = area->board();
    const QPoint origin = board->mapTo(&window, QPoint(0, 0));
    // A positive y proves that something lies above the board in the window, so the crop really
    // has to skip it.
    ASSERT_GT(origin.y(), 0) << "something docks above the board";

    const WindowScreenshot shot = ui::capture_window(window);
    const auto crop = board_screenshot_crop(shot);
    ASSERT_TRUE(crop.has_value());
    // The expected image is the board widget's own grab of its board area, converted to RGBA8888
    // to match the crop's byte layout.
    const QImage expected = board->grab(board->board_area()).toImage().convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(int(crop->width), expected.width());
    ASSERT_EQ(int(crop->height), expected.height());
    // The crop's bytes are wrapped as an image whose rows are width times 4 bytes long.
    const QImage cropped(reinterpret_cast<const uchar*>(crop->rgba.data()), int(crop->width), int(crop->height),
                         int(crop->width) * 4, QImage::Format_RGBA8888);
    // The crop must match the board area pixel for pixel.
    EXPECT_EQ(cropped, expected);
}

}  // namespace
}  // namespace corvane
