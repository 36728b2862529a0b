#pragma once
// The evaluation bar left of the board: paints the rectangles of
// draw_eval_bar and repaints when the state gives other ones.

#include <QWidget>

#include "ui/main_area_view.h"
#include "views/eval_bar.h"

namespace corvane::ui {

class EvalBarWidget : public QWidget {
public:
    explicit EvalBarWidget(QWidget* parent = nullptr);
    void show_bar(const EvalBar& bar);
    [[nodiscard]] const EvalBar& bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EvalBar bar_;
};

// The bar as the board column's slot content.
class EvalBarView : public PaneView {
public:
    EvalBarView();
    QWidget* widget() override { return bar_; }
    void render(const App& app) override;

private:
    EvalBarWidget* bar_;  // owned by the slot once installed
};

}  // namespace corvane::ui
