/*
 * Checks that choosing a screenshot path writes the capture's board region as a JPEG file,
 * whatever the chosen extension. Each test builds a 600 x 600 capture of two solid halves. The
 * first test hands it to a running runtime and polls until the file decodes, then checks the
 * file's signature, size and colours. The second test feeds it straight to the update step and
 * expects no task when the board has no size or runs past the capture.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QImage>

#include <filesystem>
#include <fstream>

#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// A 600 x 600 capture: red left of x = 300, blue from there on.
WindowScreenshot two_colour_capture(std::uint32_t board_width = 0, std::uint32_t board_height = 0) {
    WindowScreenshot shot;
    shot.width = shot.height = 600;
    shot.board_y = 40;  // below a docked toolbar
    shot.board_width = board_width;
    shot.board_height = board_height;
    // Four bytes per pixel, row after row: 600 * 600 * 4 = 1,440,000 bytes, reserved so the
    // appends below do not reallocate.
    shot.rgba.reserve(600 * 600 * 4);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            shot.rgba += x < 300 ? std::string("\xff\x00\x00\xff", 4) : std::string("\x00\x00\xff\xff", 4);
    return shot;
}

TEST(ScreenshotJpeg, TheBoardIsWrittenAsAJpegWhateverTheExtension) {
    testing::TempHome home;
    testing::qt_application();
    // The second case is not square, so a swapped width and height would fail the size checks.
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"board.jpg", 545, 545}, {"board.png", 550, 555}};
    for (const auto& c : cases) {
        // A fresh runtime for each case, so the second file is not written by state left from the
        // first.
        ui::Runtime runtime(testing::boot_state_app());
        runtime.start(Task::none());
        const std::string path = (home.work() / c.name).string();
        runtime.enqueue(msg::ScreenshotPathChosen{path, two_colour_capture(c.width, c.height)});
        // The write happens away from the test thread, so poll until the file both exists and
        // decodes as JPEG; checking existence alone could read a half-written file.
        ASSERT_TRUE(testing::wait_until(
            [&] { return std::filesystem::exists(path) && !QImage(QString::fromStdString(path), "JPEG").isNull(); }));

        std::ifstream file(path, std::ios::binary);
        char magic[2] = {};
        file.read(magic, 2);
        // The first two bytes must be the JPEG start marker, so a ".png" name still gets JPEG
        // content.
        EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
        const QImage image(QString::fromStdString(path), "JPEG");
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        // Sampled far from the colour edge at x = 300, with loose bounds, because lossy
        // compression shifts colours near edges.
        const QColor left = image.pixelColor(100, 100);
        const QColor right = image.pixelColor(500, 100);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
    }
}

TEST(ScreenshotJpeg, NothingIsWrittenWithoutABoardOrOneBeyondTheCapture) {
    testing::TempHome home;
    testing::qt_application();
    // The second capture fails on height: with board_y = 40, a 600-row board ends at row 640, past
    // the 600-row capture.
    for (const auto& shot : {two_colour_capture(), two_colour_capture(600, 600)}) {
        App app = testing::boot_state_app();
        const Task task = app.update(msg::ScreenshotPathChosen{(home.work() / "x.jpg").string(), shot});
        // An empty task means no file write is scheduled; streaming board_height (0 or 600) tells
        // the failing case apart.
        EXPECT_TRUE(task.empty()) << shot.board_height;
    }
}

}  // namespace
}  // namespace corvane
