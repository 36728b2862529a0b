/*
 * Tests the cutting of the board rectangle out of a window capture. Each test pixel encodes its
 * own position, so a copied pixel shows where it came from. board_screenshot_crop returns an empty
 * result when there is no board, when the rectangle leaves the capture, when the offset arithmetic
 * overflows or when the buffer is shorter than the stated size.
 */
#include <gtest/gtest.h>

#include "window/screenshot_crop.h"

namespace corvane {
namespace {

// A capture whose every pixel says where it is: R = x, G = y (each mod 256).
WindowScreenshot shot(std::uint32_t w, std::uint32_t h) {
    WindowScreenshot s;
    s.width = w;
    s.height = h;
    // Four bytes per pixel, rows one after another.
    s.rgba.reserve(std::size_t(w) * h * 4);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) s.rgba += {char(x % 256), char(y % 256), 0, char(0xff)};
    return s;
}

WindowScreenshot with_board(WindowScreenshot s, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
    s.board_x = x, s.board_y = y, s.board_width = w, s.board_height = h;
    return s;
}

TEST(ScreenshotCrop, TheBoardRectangleIsCopiedWhereverItLies) {
    // Below a docked toolbar and a notice, and away from the left edge.
    const auto crop = board_screenshot_crop(with_board(shot(300, 260), 10, 90, 120, 130));
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->width, 120u);
    EXPECT_EQ(crop->height, 130u);
    ASSERT_EQ(crop->rgba.size(), 120u * 130u * 4u);
    const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
        // Row-major index into the crop, four bytes per pixel.
        const std::size_t at = (std::size_t(y) * crop->width + x) * 4;
        return std::pair{static_cast<unsigned char>(crop->rgba[at]), static_cast<unsigned char>(crop->rgba[at + 1])};
    };
    EXPECT_EQ(pixel(0, 0), (std::pair<unsigned char, unsigned char>{10, 90}));
    // The last pixel is at (10 + 119, 90 + 129) in the capture, so R = 129 and G = 219.
    EXPECT_EQ(pixel(119, 129), (std::pair<unsigned char, unsigned char>{129, 219}));  // the last rank's corner
}

TEST(ScreenshotCrop, NothingWithoutABoardOrOutsideTheCapture) {
    const struct {
        const char* name;
        WindowScreenshot shot;
    } cases[] = {
        {"no board shown", shot(100, 100)},
        {"empty width", with_board(shot(100, 100), 0, 0, 0, 50)},
        {"past the right edge", with_board(shot(100, 100), 60, 0, 41, 50)},
        {"past the bottom", with_board(shot(100, 100), 0, 60, 50, 41)},
        {"offset overflow", with_board(shot(100, 100), 0xffffffffu, 0, 2, 2)},
        {"fewer pixels than the size says",
         [] {
             auto s = with_board(shot(100, 100), 0, 0, 10, 10);
             // The size still says 100 x 100, but only 100 bytes remain.
             s.rgba.resize(100);
             return s;
         }()},
    };
    for (const auto& c : cases) EXPECT_FALSE(board_screenshot_crop(c.shot)) << c.name;
    // A rectangle exactly the size of the capture is accepted, so the bounds are inclusive of the
    // edges.
    EXPECT_TRUE(board_screenshot_crop(with_board(shot(100, 100), 0, 0, 100, 100))) << "the whole capture";
}

}  // namespace
}  // namespace corvane
