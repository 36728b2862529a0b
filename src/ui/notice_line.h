#pragma once
// The notice's one line of text. However long the notice, the line asks for
// no room of its own: text too long for it is drawn with its longest path
// shortened in the middle, so the counts and the reason around it stay whole
// (the whole line shortened in the middle when that is not enough), and lines
// run together;
// the label's text and its tool tip are the whole notice.

#include <QLabel>

namespace corvane::ui {

class NoticeLine : public QLabel {
public:
    explicit NoticeLine(QWidget* parent);

    void set_notice(const QString& notice);
    // What the line shows at its width.
    [[nodiscard]] QString shown_text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane::ui
