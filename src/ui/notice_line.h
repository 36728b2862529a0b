#pragma once
// The notice's text. The line asks for no room of its own: text too long for
// it is drawn with its paths shortened in the middle (keeping the file name
// while it fits), so the counts and the reason around them stay whole, and
// lines run together. A notice whose words alone are too long for the line
// ends in "▾": a click opens it onto as many lines as it takes (the window
// gives them room, at the user's asking) and another closes it; a new notice
// comes closed. The label's text and its tool tip are the whole notice.

#include <QLabel>
#include <QSize>
#include <QString>

#include <functional>

class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

namespace corvane::ui {

class NoticeLine : public QLabel {
public:
    explicit NoticeLine(QWidget* parent);

    void set_notice(const QString& notice);
    // What the line shows at its width: one line, or all of them while open.
    [[nodiscard]] QString shown_text() const;
    // The height of the lines it shows.
    [[nodiscard]] int lines_height() const;
    // Whether one line leaves out some of the notice's words.
    [[nodiscard]] bool cut() const { return cut_; }
    [[nodiscard]] bool opened() const { return opened_; }
    void set_opened(bool opened);
    // Called when the height of its lines changes.
    void on_lines_changed(std::function<void()> changed) { lines_changed_ = std::move(changed); }

    // As tall as the lines it shows; any width.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void update_state();

    std::function<void()> lines_changed_;
    bool opened_ = false;
    bool cut_ = false;
    int shown_height_ = 0;
};

}  // namespace corvane::ui
