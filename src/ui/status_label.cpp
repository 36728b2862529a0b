/*
 * A word-wrapping plain-text label that draws its text itself, shortening in the middle any
 * space-separated word wider than the text area. shown_text builds that drawn form for a given
 * width. heightForWidth, paintEvent and update_tool_tip all go through shown_text, so measuring,
 * drawing and the tool tip agree. The tool tip is refreshed on each status change and resize.
 */
#include "ui/status_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace corvane::ui {

namespace {

// Measuring and drawing share these flags, so the height heightForWidth reports is the height
// paintEvent lays out.
constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // paths and reasons come from outside
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

void StatusLabel::set_status(const QString& status) {
    // An unchanged status returns early, skipping the setText and the tool-tip check.
    if (status == text()) return;
    setText(status);
    update_tool_tip();
}

QString StatusLabel::shown_text(int width) const {
    const QString whole = text();
    // Before the label has a positive width, nothing is shortened.
    if (width <= 0) return whole;
    const QFontMetrics metrics = fontMetrics();
    QStringList lines = whole.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        // Only a word that alone overflows the width is elided; wrapping at spaces is left to the
        // text flags.
        for (QString& word : words)
            if (metrics.horizontalAdvance(word) > width) word = metrics.elidedText(word, Qt::ElideMiddle, width);
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

QString StatusLabel::shown_text() const { return shown_text(contentsRect().width()); }

int StatusLabel::side_margins() const {
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right() + 2 * margin();
}

int StatusLabel::heightForWidth(int width) const {
    if (text().isEmpty()) return 0;
    const QMargins margins = contentsMargins();
    // At least one pixel: with width 10 and margins of 12, the text is still measured in a 1-pixel
    // column.
    const int text_width = std::max(1, width - side_margins());
    // INT_MAX / 2 leaves the height unbounded without the rectangle's bottom overflowing.
    // Measuring shown_text rather than text() counts the lines after shortening.
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, text_width, INT_MAX / 2), kFlags, shown_text(text_width));
    return bounds.height() + margins.top() + margins.bottom() + 2 * margin();
}

// Any width will do: a word too wide is shortened, never cut. The height
// follows the width (heightForWidth).
QSize StatusLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    const int line = text().isEmpty() ? 0 : fontMetrics().height();
    return {side_margins(), line + margins.top() + margins.bottom() + 2 * margin()};
}

void StatusLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), kFlags, palette(), isEnabled(), shown_text(), foregroundRole());
}

void StatusLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    update_tool_tip();
}

void StatusLabel::update_tool_tip() {
    // An empty tip clears the tool tip while nothing is shortened.
    const QString tip = shown_text() == text() ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
}

}  // namespace corvane::ui
