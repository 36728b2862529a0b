#pragma once
// The settings tab's pane until the settings page arrives: a plain notice.

#include "ui/main_area_view.h"

class QLabel;
class QWidget;

namespace corvane::ui {

class SettingsSlotPane : public PaneView {
public:
    SettingsSlotPane();
    ~SettingsSlotPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

private:
    QWidget* root_ = nullptr;  // owned by whoever shows the pane
    QLabel* notice_ = nullptr;
};

}  // namespace corvane::ui
