/*
 * Caches the piece images per piece set and per size. set_images swaps the SVG renderers and
 * clears the cache when the path list changes; pixmap looks up a set by size and pixel ratio and,
 * on a miss, renders all twelve pieces at once, dropping the oldest set once four are kept.
 */
#include "ui/piece_pixmaps.h"

#include <QPainter>
#include <QSvgRenderer>

#include "io/settings/data_folder.h"

namespace corvane::ui {

namespace {

// The board, the captured-piece rows and a drag in between: a few sizes.
constexpr std::size_t kKeptSizes = 4;

const QPixmap& null_pixmap() {
    static const QPixmap none;
    return none;
}

}  // namespace

PiecePixmaps::PiecePixmaps() = default;
PiecePixmaps::~PiecePixmaps() = default;

bool PiecePixmaps::set_images(const std::vector<std::string>& paths) {
    // Same list: renderers and cached pixmaps stay, and no change is reported.
    if (paths == paths_) return false;
    paths_ = paths;
    sizes_.clear();
    ++generation_;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        renderers_[i].reset();
        if (i >= paths.size()) continue;
        auto renderer = std::make_unique<QSvgRenderer>(QString::fromStdString(resource_path(paths[i]).string()));
        // An unreadable file leaves that renderer null, so its pixmap stays empty.
        if (renderer->isValid()) renderers_[i] = std::move(renderer);
    }
    return true;
}

const QPixmap& PiecePixmaps::pixmap(std::size_t index, int size, qreal device_pixel_ratio) {
    if (index >= renderers_.size() || size <= 0) return null_pixmap();
    for (const SizedSet& set : sizes_)
        if (set.size == size && set.ratio == device_pixel_ratio) return set.pixmaps[index];

    // The oldest set goes first, as sets are appended.
    if (sizes_.size() >= kKeptSizes) sizes_.erase(sizes_.begin());
    SizedSet& set = sizes_.emplace_back();
    set.size = size;
    set.ratio = device_pixel_ratio;
    // Size 40 at ratio 1.5 gives 60 device pixels; setting the ratio on the pixmap makes it paint
    // at 40 logical pixels.
    const int pixels = int(size * device_pixel_ratio + 0.5);
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        if (!renderers_[i]) continue;
        QPixmap pixmap(pixels, pixels);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderers_[i]->render(&painter, QRectF(0, 0, pixels, pixels));
        painter.end();
        pixmap.setDevicePixelRatio(device_pixel_ratio);
        set.pixmaps[i] = std::move(pixmap);
    }
    ++renders_;
    return set.pixmaps[index];
}

}  // namespace corvane::ui
