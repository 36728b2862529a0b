#include "window/screenshot_crop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

WindowScreenshot shot(std::uint32_t w, std::uint32_t h, float scale = 1.0f) {
    WindowScreenshot s;
    s.width = w;
    s.height = h;
    s.scale_factor = scale;
    s.rgba.resize(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < s.rgba.size(); ++i) s.rgba[i] = static_cast<char>(i % 251);
    return s;
}

TEST(ScreenshotCrop, SizesFromTheWindowHeightAndScale) {
    struct Case {
        float height;
        bool coordinates;
        float scale;
        std::uint32_t width, height_px;
    };
    const Case cases[] = {
        {680, false, 1, 545, 545},
        {680, true, 1, 550, 555},
        {680, false, 2, 1090, 1090},  // the crop follows the capture's scale
    };
    for (const auto& c : cases) {
        const auto crop = board_screenshot_crop(shot(1200, 1200, c.scale), c.height, c.coordinates);
        ASSERT_TRUE(crop) << c.height;
        EXPECT_EQ(crop->width, c.width);
        EXPECT_EQ(crop->height, c.height_px);
    }
}

TEST(ScreenshotCrop, CopiesTheTopLeftCornerRowByRow) {
    const auto source = shot(600, 600);
    const auto crop = board_screenshot_crop(source, 680, false);
    ASSERT_TRUE(crop);
    ASSERT_EQ(crop->rgba.size(), 545u * 545u * 4u);
    EXPECT_EQ(crop->rgba.substr(545 * 4, 16), source.rgba.substr(600 * 4, 16));  // second row
}

TEST(ScreenshotCrop, NothingWhenEmptyOrTooLarge) {
    EXPECT_FALSE(board_screenshot_crop(shot(600, 600), 100, false));  // 0 x 0
    EXPECT_FALSE(board_screenshot_crop(shot(500, 500), 680, false));  // 545 > 500
    EXPECT_FALSE(board_screenshot_crop(shot(600, 600), std::nan(""), false));
}

}  // namespace
}  // namespace corvane
