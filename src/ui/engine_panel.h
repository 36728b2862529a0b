#pragma once
// The engine panel above the tab's pane: the evaluation, the best move and one
// button per principal line, which plays the line's first move.

#include <QString>

#include <string>
#include <vector>

#include "ui/board_widget.h"
#include "ui/main_area_view.h"
#include "views/engine_panel_texts.h"

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane::ui {

class EnginePanel : public PaneView {
public:
    explicit EnginePanel(MessageSink send);
    QWidget* widget() override;
    void render(const App& app) override;

private:
    QPushButton* line_button(std::size_t index);

    MessageSink send_;
    QFrame* root_;  // owned by the slot once installed
    QLabel* evaluation_ = nullptr;
    QLabel* best_ = nullptr;
    QWidget* lines_box_ = nullptr;
    QVBoxLayout* lines_column_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::vector<std::string> moves_;  // what each shown button sends
    std::optional<Rgba> evaluation_colour_;
};

}  // namespace corvane::ui
