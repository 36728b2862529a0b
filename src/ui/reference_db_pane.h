#pragma once
// The reference-database tab's pane: the opening reached, the next moves of
// the position with their game counts and result bars (from the masters
// explorer or the game library), the explorer toggle, and the library games
// that reached the position. Rows are rebuilt only when their lists change.

#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace corvane::ui {

class ReferenceDbPane : public PaneView {
public:
    explicit ReferenceDbPane(MessageSink send);
    ~ReferenceDbPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

private:
    void render_move_rows(const App& app);
    void render_game_lines(const App& app);
    QWidget* move_row(const ReferenceMoveRow& row, std::size_t index);
    QWidget* game_line(const ReferenceGameLine& line, std::size_t position);

    MessageSink send_;
    QWidget* root_ = nullptr;
    QLabel* opening_ = nullptr;
    QPushButton* explorer_toggle_ = nullptr;

    QScrollArea* moves_scroll_ = nullptr;
    QWidget* moves_page_ = nullptr;
    QVBoxLayout* moves_column_ = nullptr;
    QLabel* no_moves_ = nullptr;
    std::vector<ReferenceMoveRow> shown_rows_;
    bool rows_built_ = false;

    QScrollArea* lines_scroll_ = nullptr;
    QWidget* lines_page_ = nullptr;
    QVBoxLayout* lines_column_ = nullptr;
    QLabel* no_lines_ = nullptr;
    std::vector<ReferenceGameLine> shown_lines_;
    bool lines_built_ = false;
};

}  // namespace corvane::ui
