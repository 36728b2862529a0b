#pragma once
// The notation tab's pane: the opening reached, the moves of the game as
// buttons that jump to them (moves taken back included), the review report
// in Analysis mode, and the paste box with the analyse, save and append
// buttons. The move rows are rebuilt only when the list they show changes.

#include <array>
#include <vector>

#include "core/app.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"
#include "views/notation_pane.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace corvane::ui {

class NotationPane : public PaneView {
public:
    explicit NotationPane(MessageSink send);
    ~NotationPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

private:
    void build_report(QVBoxLayout* column);
    void build_paste_area(QVBoxLayout* column);
    void render_moves(const App& app);
    void render_report(const App& app);
    QWidget* move_button(const NotationEntry& entry);

    MessageSink send_;
    QScrollArea* outer_ = nullptr;  // owned by whoever shows the pane
    QWidget* root_ = nullptr;       // the content inside it

    QLabel* opening_ = nullptr;
    QScrollArea* moves_scroll_ = nullptr;
    QWidget* moves_page_ = nullptr;
    QVBoxLayout* moves_column_ = nullptr;
    std::vector<NotationRow> shown_rows_;
    bool rows_built_ = false;
    QWidget* current_button_ = nullptr;

    QWidget* report_ = nullptr;
    QLabel* report_title_ = nullptr;
    QPushButton* report_toggle_ = nullptr;
    QWidget* report_details_ = nullptr;
    std::array<std::array<QLabel*, 8>, 2> side_lines_{};

    QPlainTextEdit* paste_ = nullptr;
    QPushButton* analyze_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* append_ = nullptr;
};

}  // namespace corvane::ui
