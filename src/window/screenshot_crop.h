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

// The board's rectangle of the capture (its squares and coordinates, as the
// window measured them when it took the capture), wherever the window put it:
// a toolbar or notice docked above moves the board down, so a crop from the
// window's corner would not hold it. Nothing when the capture shows no board,
// the rectangle leaves the capture or the pixels are fewer than the size says.
[[nodiscard]] std::optional<CroppedImage> board_screenshot_crop(const WindowScreenshot& shot);

}  // namespace corvane
