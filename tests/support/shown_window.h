#pragma once
// The main window open on a state, the way a widget test needs it: a runtime
// owning `app`, the window attached to it, shown, the runtime started with
// nothing to do first (a hook the test gives sees every refresh from then on),
// and the event passes of the first layout run.

#include <QCoreApplication>
#include <QSize>

#include <functional>
#include <optional>
#include <utility>

#include "core/app.h"
#include "core/task.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane::testing {

class ShownWindow {
public:
    // A size asked of the window the way the program asks for the saved one:
    // cut down to the screen, and a size the screen forced is not the user's.
    struct Fitted {
        float width = 0;
        float height = 0;
    };

    // At the size the window takes by itself.
    explicit ShownWindow(App app) : runtime_(std::move(app)), window_(runtime_) { open(std::nullopt, {}); }
    // Resized to `size` before it is shown.
    ShownWindow(App app, QSize size) : runtime_(std::move(app)), window_(runtime_) { open(size, {}); }
    ShownWindow(App app, Fitted size) : runtime_(std::move(app)), window_(runtime_) { open(std::nullopt, {}, size); }
    // Resized to `size` when one is given; `on_refreshed` gets the state after every refresh.
    ShownWindow(App app, std::optional<QSize> size, std::function<void(const App&)> on_refreshed)
        : runtime_(std::move(app)), window_(runtime_) {
        open(size, std::move(on_refreshed));
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    [[nodiscard]] ui::Runtime& runtime() { return runtime_; }
    [[nodiscard]] ui::MainWindow& window() { return window_; }

private:
    void open(std::optional<QSize> size, std::function<void(const App&)> on_refreshed,
              std::optional<Fitted> fitted = std::nullopt) {
        runtime_.attach_window(&window_);
        if (size) window_.resize(*size);
        if (fitted) window_.resize_fitted(fitted->width, fitted->height);
        window_.show();
        runtime_.on_refreshed = std::move(on_refreshed);
        runtime_.start(Task::none());
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    }

    // In this order so the window is destroyed before its runtime.
    ui::Runtime runtime_;
    ui::MainWindow window_;
};

}  // namespace corvane::testing
