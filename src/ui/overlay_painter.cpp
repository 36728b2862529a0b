/*
 * Draws board overlay primitives with a QPainter. paint_overlay saves the painter's state, turns
 * on anti-aliasing, hands each primitive variant to a visitor with one overload per kind, and
 * restores the state so the caller's pen, brush and font come back unchanged.
 */
#include "ui/overlay_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "ui/styles.h"

namespace corvane::ui {

namespace {

QPointF point(BoardPoint p) { return {p.x, p.y}; }

struct PrimitivePainter {
    QPainter& painter;

    void operator()(const overlay::FilledRect& rect) const {
        painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), to_qcolor(rect.color));
    }
    void operator()(const overlay::FilledCircle& circle) const {
        // No pen, so only the fill shows.
        painter.setPen(Qt::NoPen);
        painter.setBrush(to_qcolor(circle.color));
        painter.drawEllipse(point(circle.center), circle.radius, circle.radius);
    }
    void operator()(const overlay::StrokedCircle& circle) const {
        // No brush, so only the ring shows.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(to_qcolor(circle.color), circle.line_width, Qt::SolidLine));
        painter.drawEllipse(point(circle.center), circle.radius, circle.radius);
    }
    void operator()(const overlay::Arrow& arrow) const {
        const QColor color = to_qcolor(arrow.color);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, arrow.shaft_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(point(arrow.from), point(arrow.to));
        // The head is a filled triangle through three given points; its size and angle come with
        // the primitive.
        QPainterPath head;
        head.moveTo(point(arrow.to));
        head.lineTo(point(arrow.head_left));
        head.lineTo(point(arrow.head_right));
        head.closeSubpath();
        painter.fillPath(head, color);
    }
    void operator()(const overlay::Glyph& glyph) const {
        // Written as !(size > 0) so NaN is refused along with zero and negatives.
        if (!(glyph.size > 0.0f)) return;
        QFont font = painter.font();
        // Rounded to the nearest pixel, at least 1: size 13.6 gives 14.
        font.setPixelSize(std::max(1, int(glyph.size + 0.5f)));
        painter.setFont(font);
        painter.setPen(to_qcolor(glyph.color));
        // A box one line (1.2 sizes) high, as wide as needed, centred on the point.
        const float line = glyph.size * 1.2f;
        const QString text = QString::fromStdString(glyph.text);
        // Two pixels of slack keep the glyph from being cut.
        const qreal width = QFontMetricsF(font).horizontalAdvance(text) + 2;
        const QRectF box(glyph.center.x - width / 2, glyph.center.y - line / 2, width, line);
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
    }
};

}  // namespace

void paint_overlay(QPainter& painter, const std::vector<OverlayPrimitive>& primitives) {
    // Nothing to draw: the painter is left untouched.
    if (primitives.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const PrimitivePainter paint{painter};
    for (const OverlayPrimitive& primitive : primitives) std::visit(paint, primitive);
    painter.restore();
}

}  // namespace corvane::ui
