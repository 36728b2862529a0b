#pragma once
// The top-level screens, one persistent widget each; the state picks which
// one is shown, and the settings page's board theme colours them all. A
// screen is built when it is first shown or asked for: building and styling
// the screens a start-up never shows took a tenth of it.

#include <functional>
#include <memory>
#include <vector>

#include "core/app.h"
#include "ui/styles.h"
#include "views/screen.h"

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
    // Called when the screen becomes the shown one, before its render; the
    // place for look-ups too slow for every refresh.
    virtual void shown() {}
};

class ScreenViews {
public:
    ScreenViews(QWidget* window, Runtime& runtime);
    ~ScreenViews();

    // Applies the board theme when it changed, then shows and renders the
    // screen the state chooses (only that one).
    void render(const App& app);
    [[nodiscard]] Screen shown() const { return shown_; }
    // The screen's view, built now if it was not yet.
    [[nodiscard]] ScreenView& view(Screen screen);

    // Puts `view` in place of the screen's current view (tests hand in a
    // main layout this way).
    void set_view(Screen screen, std::unique_ptr<ScreenView> view);
    void set_main_layout(std::unique_ptr<ScreenView> view) { set_view(Screen::MainLayout, std::move(view)); }
    // How the board area is built when it is first shown or asked for; the
    // window passes this, so a start-up that shows another screen first
    // (no engine yet) does not build the whole board area.
    void set_main_layout_factory(std::function<std::unique_ptr<ScreenView>()> factory) {
        main_layout_factory_ = std::move(factory);
    }

private:
    std::unique_ptr<ScreenView> make_view(Screen screen);

    QStackedLayout* stack_;
    Runtime& runtime_;
    std::vector<std::unique_ptr<ScreenView>> views_;  // indexed by Screen; empty until built
    std::function<std::unique_ptr<ScreenView>()> main_layout_factory_;
    Screen shown_ = Screen::MainLayout;
    bool any_shown_ = false;
    ThemeApplier theme_;
};

}  // namespace corvane::ui
