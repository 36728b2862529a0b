/*
 * Copies the board rectangle out of an RGBA capture with 4 bytes per pixel, row by row, once the
 * rectangle and the pixel buffer's size are checked.
 */
#include "window/screenshot_crop.h"

#include <cstddef>

namespace corvane {

std::optional<CroppedImage> board_screenshot_crop(const WindowScreenshot& shot) {
    // Summed in 64 bits so x plus width cannot wrap below the bounds it is checked against.
    const std::uint64_t right = std::uint64_t(shot.board_x) + shot.board_width;
    const std::uint64_t bottom = std::uint64_t(shot.board_y) + shot.board_height;
    if (shot.board_width == 0 || shot.board_height == 0 || right > shot.width || bottom > shot.height)
        return std::nullopt;
    const std::size_t stride = std::size_t(shot.width) * 4;
    // A 100 by 50 capture needs 100 * 4 * 50 = 20000 bytes; a shorter buffer gives nothing.
    if (shot.rgba.size() < stride * shot.height) return std::nullopt;
    CroppedImage out;
    out.width = shot.board_width;
    out.height = shot.board_height;
    out.rgba.reserve(std::size_t(out.width) * out.height * 4);
    for (std::uint32_t y = 0; y < out.height; ++y)
        out.rgba.append(shot.rgba, (std::size_t(shot.board_y) + y) * stride + std::size_t(shot.board_x) * 4,
                        std::size_t(out.width) * 4);
    return out;
}

}  // namespace corvane
