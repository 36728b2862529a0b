#pragma once
// The notice's one line of text. However long the notice, the line asks for
// no room of its own: text too long for it is drawn shortened in the middle
// (a path's start and the reason at its end stay) and lines run together;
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
