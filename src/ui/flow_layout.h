#pragma once
// A layout that places its items left to right and wraps them onto further
// lines when the width runs out; its height follows its width. An item wider
// than a line gets the line's width, down to its least. Items are centred on
// their line's height; an item aligned to the top sits at the line's top, and
// the last item of a line aligned right ends at its right edge (set with
// setAlignment).

#include <QLayout>
#include <QList>

namespace corvane::ui {

class FlowLayout : public QLayout {
public:
    // `spacing` lies between items and, unless set apart, between lines.
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void set_line_spacing(int spacing);

    // Removes every item without deleting the widgets (they are re-added in
    // another order when the content changes).
    void clear_items();

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int gap_;
    int line_gap_;
};

}  // namespace corvane::ui
