#pragma once
// The top-level screens, one persistent widget each; the state picks which
// one is shown.

#include <memory>

#include "core/app.h"
#include "core/screen.h"

class QWidget;
class QStackedLayout;

namespace corvane::ui {

class Runtime;

// A screen brings itself in line with the state.
class ScreenView {
public:
    virtual ~ScreenView() = default;
    virtual QWidget* widget() = 0;
    virtual void render(const App& app) = 0;
};

class ScreenViews {
public:
    ScreenViews(QWidget* window, Runtime& runtime);
    ~ScreenViews();

    void render(const App& app);
    [[nodiscard]] Screen shown() const { return shown_; }

private:
    QStackedLayout* stack_;
    std::vector<std::unique_ptr<ScreenView>> views_;  // indexed by Screen
    Screen shown_ = Screen::MainLayout;
};

}  // namespace corvane::ui
