#pragma once
// The player report dashboard: the two ID inputs, the save and analyse
// buttons, the status line and one card per report that has arrived.

#include <memory>

#include "ui/screen_views.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane::ui {

class PlayerReportView;

class ReportDashboardView : public ScreenView {
public:
    explicit ReportDashboardView(Runtime& runtime);
    QWidget* widget() override { return root_; }
    void render(const App& app) override;

private:
    // Brings one report slot in line: a new card when the report or the
    // theme's darkness changed, none when the report is gone.
    void render_slot(PlayerReportView*& slot, int index, const std::optional<PlayerReport>& report,
                     const ThemePalette& palette);

    QWidget* root_ = nullptr;
    QLineEdit* lichess_ = nullptr;
    QLineEdit* chesscom_ = nullptr;
    QPushButton* analyze_ = nullptr;
    QLabel* analyzing_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    QVBoxLayout* reports_ = nullptr;
    PlayerReportView* lichess_report_ = nullptr;
    PlayerReportView* chesscom_report_ = nullptr;
};

}  // namespace corvane::ui
