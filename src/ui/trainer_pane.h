#pragma once
// The opening-trainer pane: the active book and its choice, the book's
// candidate moves (a pressed row plays its move) and the moves played so far.

#include <optional>
#include <string>
#include <vector>

#include "ui/board_widget.h"
#include "ui/main_area_view.h"
#include "views/trainer_pane_texts.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace corvane::ui {

class TrainerPane : public PaneView {
public:
    explicit TrainerPane(MessageSink send);
    QWidget* widget() override;
    void render(const App& app) override;

private:
    struct Row {
        QPushButton* button = nullptr;
        QLabel* san = nullptr;
        QLabel* weight = nullptr;
        QLabel* share = nullptr;
        std::optional<Rgba> san_colour;  // as last set: a style change rebuilds the sheet
        std::optional<Rgba> share_colour;
    };
    Row& row(std::size_t index);

    MessageSink send_;
    QWidget* root_;  // owned by the slot once installed
    QLabel* opening_ = nullptr;
    QComboBox* books_ = nullptr;
    QLabel* total_ = nullptr;
    QWidget* rows_box_ = nullptr;
    QVBoxLayout* rows_column_ = nullptr;
    QScrollArea* rows_scroll_ = nullptr;
    QLabel* end_of_theory_ = nullptr;
    QLabel* moves_ = nullptr;
    std::vector<Row> rows_;
    std::vector<std::string> row_moves_;  // what each shown row sends
    std::vector<std::string> book_labels_;
};

}  // namespace corvane::ui
