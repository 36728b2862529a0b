#pragma once
// The twelve piece images of the current piece set, read once per set and
// rendered once per size into pixmaps; painting only copies pixmaps.

#include <QPixmap>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QSvgRenderer;

namespace corvane::ui {

class PiecePixmaps {
public:
    PiecePixmaps();
    ~PiecePixmaps();

    // Reads the SVG files (paths relative to the working directory, in the
    // order of the piece handle table) when they differ from the ones held.
    // A missing or unreadable file gives an empty image for that piece.
    // True when the images changed.
    bool set_images(const std::vector<std::string>& paths);

    // The image of piece `index` (0..11) size x size logical pixels; a null
    // pixmap for a missing image or a bad index. Rendered on the first request
    // for a size, then served from the cache.
    [[nodiscard]] const QPixmap& pixmap(std::size_t index, int size, qreal device_pixel_ratio = 1.0);

    // Counts the changes of the image set, so that views know to repaint.
    [[nodiscard]] int generation() const { return generation_; }

    // How many times a set of pixmaps was rendered (for tests and benchmarks).
    [[nodiscard]] int renders() const { return renders_; }

private:
    struct SizedSet {
        int size = 0;
        qreal ratio = 1.0;
        std::array<QPixmap, 12> pixmaps;
    };

    std::vector<std::string> paths_;
    std::array<std::unique_ptr<QSvgRenderer>, 12> renderers_;
    std::vector<SizedSet> sizes_;  // most recently added last; a handful at most
    int renders_ = 0;
    int generation_ = 0;
};

}  // namespace corvane::ui
