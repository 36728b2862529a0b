#pragma once
// The one main window: reports close requests, resizes and uncaptured keys as
// messages instead of acting on them, and shows the screen the state chooses,
// below the docked toolbar or under the floating one, above the notice line.

#include <QSize>
#include <QWidget>

#include "core/app.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace corvane::ui {

class FloatingToolbar;
class NoticeLine;
class Runtime;
class ScreenViews;

// The smallest window at which every screen shows all its controls: with the
// side panel beside the board, or (`board_only`) the board with the docked
// toolbar alone, as the collapsed panel leaves it.
[[nodiscard]] QSize minimum_window_size(bool board_only);

// A window size asked for (the saved size at start-up, or a resize the state
// requests) made one the screen can show: within the screen's `available`
// area and at least `minimum` (unless the screen is smaller still). A size
// that is no number gives `fallback`.
[[nodiscard]] QSize fitted_window_size(float width, float height, QSize available, QSize minimum,
                                       QSize fallback = QSize(1010, 680));

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Runtime& runtime);
    ~MainWindow() override;

    // Brings every view in line with the state (called once per drained batch).
    void render(const App& app);
    // Closes the window; the only way it ever closes.
    void close_for_real();
    // Sets the minimum size the state's screen needs (render keeps it so);
    // the runtime calls it before it resizes the window for a new state.
    void apply_minimum_size(const App& app);
    // Resizes to `width` × `height` fitted to the window's screen. A size the
    // screen cuts down is not reported as the user's window size.
    void resize_fitted(float width, float height);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void set_minimum(bool board_only);
    [[nodiscard]] QSize available_size() const;

    Runtime& runtime_;
    bool closing_ = false;
    QSize screen_forced_size_;  // the size the screen imposed, until the user resizes
    QVBoxLayout* column_;  // the docked toolbar, the screens, then the notice line
    // The notice's line along the bottom, there whether or not a notice is
    // shown, so that one coming or going moves nothing under the pointer.
    QWidget* notice_bar_;
    NoticeLine* notice_;  // a failure to know of, or where a save went
    QToolButton* notice_close_;
    int notice_style_ = -1;  // the style the line has: none, failure or confirmation
    QWidget* screens_host_;       // holds the screen stack
    std::unique_ptr<ScreenViews> screens_;
    FloatingToolbar* toolbar_;  // docked in the column, or a child above the screens
};

}  // namespace corvane::ui
