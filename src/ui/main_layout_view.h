#pragma once
// The main-layout screen: the main area filling the window, wired to the
// runtime (messages go to its queue).
// The side panel hands its tab contents to area().set_tab_pane(...).

#include <QPointer>

#include <memory>

#include "ui/main_area_view.h"
#include "ui/screen_views.h"

namespace corvane::ui {

class Runtime;

class MainLayoutView : public ScreenView {
public:
    explicit MainLayoutView(Runtime& runtime);
    ~MainLayoutView() override;

    QWidget* widget() override;
    void render(const App& app) override;

    [[nodiscard]] MainAreaView& area() { return *area_; }

private:
    Runtime& runtime_;
    QPointer<MainAreaView> area_;  // owned by the screen stack once added
};

}  // namespace corvane::ui
