#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>

#include "support/board_app.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// A 600 x 600 capture: red left of x = 300, blue from there on.
WindowScreenshot two_colour_capture() {
    WindowScreenshot shot;
    shot.width = shot.height = 600;
    shot.rgba.reserve(600 * 600 * 4);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            shot.rgba += x < 300 ? std::string("\xff\x00\x00\xff", 4) : std::string("\x00\x00\xff\xff", 4);
    return shot;
}

TEST(ScreenshotJpeg, TheBoardCornerIsWrittenAsAJpegWhateverTheExtension) {
    testing::TempHome home;
    testing::qt_application();
    const struct {
        bool coordinates;
        const char* name;
        int width, height;
    } cases[] = {{false, "board.jpg", 545, 545}, {true, "board.png", 550, 555}};
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.settings_tab.window_height = 680;
        app.settings_tab.show_coordinates = c.coordinates;
        ui::Runtime runtime(std::move(app));
        runtime.start(Task::none());
        const std::string path = (home.work() / c.name).string();
        runtime.enqueue(msg::ScreenshotPathChosen{path, two_colour_capture()});
        ASSERT_TRUE(testing::wait_until(
            [&] { return std::filesystem::exists(path) && !QImage(QString::fromStdString(path), "JPEG").isNull(); }));

        std::ifstream file(path, std::ios::binary);
        char magic[2] = {};
        file.read(magic, 2);
        EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
        const QImage image(QString::fromStdString(path), "JPEG");
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        const QColor left = image.pixelColor(100, 100);
        const QColor right = image.pixelColor(500, 100);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
    }
}

TEST(ScreenshotJpeg, NothingIsWrittenWhenTheCropIsEmptyOrTooLarge) {
    testing::TempHome home;
    testing::qt_application();
    for (float height : {100.0f, 2000.0f}) {
        App app = testing::boot_state_app();
        app.settings_tab.window_height = height;
        const Task task = app.update(msg::ScreenshotPathChosen{(home.work() / "x.jpg").string(), two_colour_capture()});
        EXPECT_TRUE(task.empty()) << height;
    }
}

}  // namespace
}  // namespace corvane
