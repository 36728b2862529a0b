#pragma once
// The board part of a window screenshot.

#include <optional>

#include "base/window_event.h"

namespace corvane {

struct CroppedImage {
    std::string rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The top-left square that holds the board, sized from the window height
// (in logical pixels, multiplied by the capture's scale factor): H-135 square
// without coordinates, (H-130) x (H-125) with them. Nothing when the crop is
// empty or larger than the capture.
[[nodiscard]] std::optional<CroppedImage> board_screenshot_crop(const WindowScreenshot& shot, float window_height,
                                                                bool show_coordinates);

}  // namespace corvane
