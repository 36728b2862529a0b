/*
 * Paints the evaluation bar: show_bar stores a bar and asks for a repaint only when it differs
 * from the stored one, and paintEvent fills each rectangle draw_eval_bar gives for the widget's
 * current size. EvalBarView passes eval_bar_of(app) on every render.
 */
#include "ui/eval_bar_widget.h"

#include <QPainter>

#include "ui/styles.h"

namespace corvane::ui {

EvalBarWidget::EvalBarWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("eval_bar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EvalBarWidget::show_bar(const EvalBar& bar) {
    if (bar == bar_) return;
    bar_ = bar;
    update();
}

void EvalBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const BarRect& rect : draw_eval_bar(bar_, float(width()), float(height())))
        painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), to_qcolor(rect.colour));
}

EvalBarView::EvalBarView() : bar_(new EvalBarWidget) {}

void EvalBarView::render(const App& app) { bar_->show_bar(eval_bar_of(app)); }

}  // namespace corvane::ui
