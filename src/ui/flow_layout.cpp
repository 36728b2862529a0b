/*
 * Items keep their insertion order in items_, and one pass, arrange, both measures and places
 * them. heightForWidth runs it with apply false to learn only the height a width needs, and
 * setGeometry runs it with apply true to set each shown item's geometry. The layout deletes the
 * QLayoutItems it holds, on destruction and in clear_items.
 */
#include "ui/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace corvane::ui {

// Items and lines start with the same gap, and the margins are zero rather than the style's
// default.
FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), gap_(spacing), line_gap_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

void FlowLayout::set_line_spacing(int spacing) {
    line_gap_ = spacing;
    // Invalidating makes the next layout pass arrange again with the new line gap.
    invalidate();
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::clear_items() {
    while (QLayoutItem* item = takeAt(0)) delete item;  // the widget stays, only its item goes
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }
int FlowLayout::count() const { return int(items_.size()); }
QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}
QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}
Qt::Orientations FlowLayout::expandingDirections() const { return {}; }
bool FlowLayout::hasHeightForWidth() const { return true; }
// A zero-height rect is enough, since arrange reads only the rect's position and width when it
// measures.
int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }
QSize FlowLayout::sizeHint() const { return minimumSize(); }

// The widest and the tallest least size of any shown item, plus the margins, because any one item
// may end up alone on its line.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height used below rect's top, including both margins. With a width of 100, a gap of
// 8 and items 60 and 50 wide, the first item goes at x 0 and x moves to 68; since 68 + 50 passes
// 100, the second item starts a new line.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    struct Placed {
        QLayoutItem* item;
        QPoint at;
        QSize size;
    };
    QList<Placed> line;
    int x = area.x();
    int y = area.y();
    int line_height = 0;
    auto finish_line = [&] {
        // Right alignment moves only the line's last item so that it ends at the area's right
        // edge, and the max never moves it left of where it was placed.
        if (apply && !line.isEmpty() && (line.back().item->alignment() & Qt::AlignRight))
            line.back().at.setX(std::max(line.back().at.x(), area.right() + 1 - line.back().size.width()));
        if (apply)
            for (const Placed& p : line) {
                const int drop = p.item->alignment() & Qt::AlignTop ? 0 : (line_height - p.size.height()) / 2;
                p.item->setGeometry(QRect(p.at + QPoint(0, drop), p.size));
            }
        line.clear();
    };
    bool any = false;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;  // hidden widgets take no room
        QSize hint = item->sizeHint();
        // An item wider than a line gets the line's width, down to its least.
        if (hint.width() > area.width()) {
            hint.setWidth(std::max(area.width(), item->minimumSize().width()));
            if (item->hasHeightForWidth()) hint.setHeight(item->heightForWidth(hint.width()));
        }
        // Only an item after the first on a line can wrap, so an item still too wide after
        // shrinking takes a line of its own instead of leaving an empty line behind.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            finish_line();
            x = area.x();
            y += line_height + line_gap_;
            line_height = 0;
        }
        line.append({item, QPoint(x, y), hint});
        x += hint.width() + gap_;
        line_height = std::max(line_height, hint.height());
        any = true;
    }
    finish_line();
    // With no shown item the height is just the margins.
    return any ? y + line_height - rect.y() + m.bottom() : m.top() + m.bottom();
}

}  // namespace corvane::ui
