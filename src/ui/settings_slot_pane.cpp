#include "ui/settings_slot_pane.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/side_panel_widgets.h"
#include "views/side_panel_texts.h"

namespace corvane::ui {

SettingsSlotPane::SettingsSlotPane() {
    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("settings_slot_pane"));
    auto* column = new QVBoxLayout(root_);
    column->setContentsMargins(30, 10, 30, 10);
    notice_ = new QLabel(QStringLiteral("The settings page is not available in this version yet."), root_);
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    column->addWidget(notice_);
    column->addStretch(1);
}

SettingsSlotPane::~SettingsSlotPane() = default;

QWidget* SettingsSlotPane::widget() { return root_; }

void SettingsSlotPane::render(const App& app) {
    sync_accessible_name(root_, side_panel_tab_name(app, PanelTab::Settings).value_or(std::string()));
}

}  // namespace corvane::ui
