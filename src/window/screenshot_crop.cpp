#include "window/screenshot_crop.h"

#include <cmath>

namespace corvane {

namespace {

std::uint32_t pixel_count(float logical, float scale) {
    const float value = logical * (std::isfinite(scale) && scale > 0 ? scale : 1.0f);
    if (!std::isfinite(value) || value <= 0) return 0;
    if (value >= 1e9f) return 1000000000u;
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<CroppedImage> board_screenshot_crop(const WindowScreenshot& shot, float window_height,
                                                  bool show_coordinates) {
    const float logical_width = window_height - (show_coordinates ? 130.0f : 135.0f);
    const float logical_height = window_height - (show_coordinates ? 125.0f : 135.0f);
    const std::uint32_t width = pixel_count(logical_width, shot.scale_factor);
    const std::uint32_t height = pixel_count(logical_height, shot.scale_factor);
    if (width == 0 || height == 0 || width > shot.width || height > shot.height) return std::nullopt;
    if (shot.rgba.size() < std::size_t(shot.width) * shot.height * 4) return std::nullopt;
    CroppedImage out;
    out.width = width;
    out.height = height;
    out.rgba.reserve(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y)
        out.rgba.append(shot.rgba, std::size_t(y) * shot.width * 4, std::size_t(width) * 4);
    return out;
}

}  // namespace corvane
