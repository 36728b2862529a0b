// The runtime's window effects: the window's own actions, its screenshot, the
// file dialogs and the setup page's drop zones.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include "ui/board_widget.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane::ui {

namespace {

// Builds the filter string the Qt file dialogs take: each filter becomes its name followed by its
// extensions as "*.ext" patterns in brackets, and entries are joined with ";;". For example,
// {"Images", {"png", "jpg"}} and {"Text", {"txt"}} give "Images (*.png *.jpg);;Text (*.txt)". An
// empty vector gives an empty string.
QString dialog_filter(const std::vector<effect::FileFilter>& filters) {
    QStringList parts;
    for (const auto& filter : filters) {
        QStringList patterns;
        for (const auto& extension : filter.extensions) patterns << "*." + QString::fromStdString(extension);
        parts << QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
    }
    return parts.join(";;");
}

}  // namespace

// Copies the window's pixels into one tightly packed RGBA buffer and records the device pixel
// ratio. It also records where the first visible board lies in image pixels. The board fields keep
// their defaults when no visible board overlaps the capture.
WindowScreenshot capture_window(QWidget& window) {
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGBA8888);
    WindowScreenshot shot;
    shot.width = std::uint32_t(image.width());
    shot.height = std::uint32_t(image.height());
    shot.scale_factor = float(window.devicePixelRatioF());
    // Where the board lies in the capture, whatever docks above it.
    for (const BoardWidget* board : window.findChildren<BoardWidget*>()) {
        if (!board->isVisible()) continue;
        const QRect area = board->board_area();
        // The board area is in logical coordinates, and the image's pixel ratio turns it into
        // image pixels. With a board at (10, 20), 100 by 80, and a ratio of 2, this gives (20,
        // 40), 200 by 160. toAlignedRect rounds outwards, and the result is then clipped to the
        // image.
        const qreal ratio = image.devicePixelRatio();
        const QRectF in_window(board->mapTo(&window, area.topLeft()), area.size());
        const QRect pixels =
            QRectF(in_window.topLeft() * ratio, in_window.size() * ratio).toAlignedRect().intersected(image.rect());
        if (pixels.isEmpty()) continue;
        shot.board_x = std::uint32_t(pixels.x());
        shot.board_y = std::uint32_t(pixels.y());
        shot.board_width = std::uint32_t(pixels.width());
        shot.board_height = std::uint32_t(pixels.height());
        // Only the first visible board whose area overlaps the capture is recorded.
        break;
    }
    // Scan lines may carry padding, so each row appends exactly width times 4 bytes, and the
    // buffer holds width × height × 4 bytes with no gaps.
    shot.rgba.reserve(std::size_t(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y)
        shot.rgba.append(reinterpret_cast<const char*>(image.constScanLine(y)), std::size_t(image.width()) * 4);
    return shot;
}

// Every action is ignored while no window is attached. The two query actions answer by posting a
// message instead of returning a value.
void Runtime::perform_one(effect::WindowAction& action) {
    if (!window_) return;
    switch (action.kind) {
    case effect::WindowActionKind::Close: window_->close_for_real(); break;
    case effect::WindowActionKind::Resize:
        // The minimum of the new state first: collapsing the panel asks for a
        // window narrower than the panel needs.
        window_->apply_minimum_size(app_);
        window_->resize_fitted(action.width, action.height);
        break;
    case effect::WindowActionKind::QueryMaximized: post(msg::ExitWithMaximized{window_->isMaximized()}); break;
    case effect::WindowActionKind::SetMaximized:
        // Restoring only a maximized window leaves a window that is already normal untouched.
        if (action.maximized)
            window_->showMaximized();
        else if (window_->isMaximized())
            window_->showNormal();
        break;
    case effect::WindowActionKind::QueryWindowId:
        post(msg::WindowIdReceived{static_cast<WindowId>(window_->winId())});
        break;
    }
}

void Runtime::perform_one(effect::Screenshot&) {
    if (!window_) return;
    WindowScreenshot shot = capture_window(*window_);
    post(msg::ScreenshotCaptured{std::move(shot)});
}

void Runtime::perform_one(effect::FileDialog& request) {
    // Opened in a later turn so no dialog runs inside an update.
    QTimer::singleShot(0, this, [this, dialog = std::move(request)]() {
        const QString filter = dialog_filter(dialog.filters);
        const QString title = QString::fromStdString(dialog.title);
        // Dialogs start where the user last chose a file, else at home; never
        // in the folder the program was started from.
        const QDir folder(dialog_folder_.empty() ? QDir::homePath() : QString::fromStdString(dialog_folder_));
        const QString chosen =
            dialog.mode == effect::DialogMode::Save
                ? QFileDialog::getSaveFileName(window_, title,
                                               folder.filePath(QString::fromStdString(dialog.default_name)), filter)
                : QFileDialog::getOpenFileName(window_, title, folder.absolutePath(), filter);
        // A cancelled dialog gives an empty name, so the path stays empty and the remembered
        // folder is kept. An answer is queued either way, so the requester always hears back.
        std::optional<std::string> path;
        if (!chosen.isEmpty()) {
            path = chosen.toStdString();
            dialog_folder_ = QFileInfo(chosen).absolutePath().toStdString();
        }
        enqueue(dialog_answer(dialog, std::move(path)));
    });
}

void Runtime::perform_one(effect::SetupDropZoneQuery& query) {
    std::vector<std::string> zones;
    // With no finder installed, the zone list stays empty.
    if (setup_drop_zone_finder_) zones = setup_drop_zone_finder_(query.x, query.y);
    // Only answer alternatives that have a zones member get the list; other alternatives are
    // posted unchanged.
    std::visit(
        [&zones](auto& answer) {
            if constexpr (requires { answer.zones; }) answer.zones = std::move(zones);
        },
        query.answer);
    post(msg::SetupPage{std::move(query.answer)});
}

}  // namespace corvane::ui
