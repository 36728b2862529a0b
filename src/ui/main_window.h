#pragma once
// The one main window: reports close requests, resizes and uncaptured keys as
// messages instead of acting on them, and shows the screen the state chooses.

#include <QWidget>

#include "core/app.h"

class QStackedLayout;

namespace corvane::ui {

class FloatingToolbar;
class Runtime;
class ScreenViews;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Runtime& runtime);
    ~MainWindow() override;

    // Brings every view in line with the state (called once per drained batch).
    void render(const App& app);
    // Closes the window; the only way it ever closes.
    void close_for_real();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Runtime& runtime_;
    bool closing_ = false;
    std::unique_ptr<ScreenViews> screens_;
    FloatingToolbar* toolbar_;  // a child above the screens
};

}  // namespace corvane::ui
