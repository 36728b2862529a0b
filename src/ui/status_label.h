#pragma once
// The status line's text. It wraps at spaces; a word wider than the line (a
// path, a long file name) is shortened in its middle instead of running past
// the edge, so the words after it stay in view. The label's text is the
// whole status, and so is its tool tip while a word is shortened.

#include <QLabel>
#include <QSize>
#include <QString>

class QPaintEvent;
class QResizeEvent;

namespace corvane::ui {

class StatusLabel : public QLabel {
public:
    explicit StatusLabel(QWidget* parent);

    void set_status(const QString& status);
    // What the label draws with `width` pixels for its text.
    [[nodiscard]] QString shown_text(int width) const;
    // What it draws at its width.
    [[nodiscard]] QString shown_text() const;

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int side_margins() const;
    void update_tool_tip();
};

}  // namespace corvane::ui
