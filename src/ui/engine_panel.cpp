/*
 * Shows the engine's evaluation, best move and principal lines in a framed column: a row with the
 * two labels, then a scroll area 100 pixels tall that holds one button per line. render copies
 * engine_panel_texts into the widgets. line_button creates buttons on demand and keeps them.
 * moves_ is refilled on each render, so each button's click sends the move now in its slot.
 */
#include "ui/engine_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"

namespace corvane::ui {

EnginePanel::EnginePanel(MessageSink send) : send_(std::move(send)), root_(new QFrame) {
    root_->setObjectName(QStringLiteral("engine_panel"));
    root_->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(root_);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);

    auto* row = new QHBoxLayout;
    row->setSpacing(15);
    evaluation_ = plain_label(root_, {}, 18);
    evaluation_->setObjectName(QStringLiteral("engine_evaluation"));
    best_ = plain_label(root_, {}, 14, kBestMoveColour);
    best_->setObjectName(QStringLiteral("engine_best_move"));
    row->addWidget(evaluation_);
    row->addWidget(best_);
    row->addStretch(1);
    column->addLayout(row);

    auto* scroll = new QScrollArea(root_);
    scroll->setObjectName(QStringLiteral("engine_lines"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(100);
    lines_box_ = new QWidget;
    lines_column_ = new QVBoxLayout(lines_box_);
    lines_column_->setContentsMargins(8, 0, 8, 0);
    lines_column_->setSpacing(2);
    // The stretch goes in first and buttons are inserted before it, so they stack at the top.
    lines_column_->addStretch(1);
    scroll->setWidget(lines_box_);
    column->addWidget(scroll);
}

QWidget* EnginePanel::widget() { return root_; }

QPushButton* EnginePanel::line_button(std::size_t index) {
    while (buttons_.size() <= index) {
        auto* button = new QPushButton(lines_box_);
        button->setObjectName(QStringLiteral("engine_line_%1").arg(buttons_.size() + 1));
        set_text_size(button, 13);
        set_padding(button, 4, 8);
        // The click reads moves_ by slot when it fires, so a reused button sends the current
        // line's move; a slot past moves_ or holding an empty move sends nothing.
        const std::size_t slot = buttons_.size();
        QObject::connect(button, &QPushButton::clicked, button, [this, slot]() {
            if (slot < moves_.size() && !moves_[slot].empty()) send_(msg::PlayUciMove{moves_[slot]});
        });
        lines_column_->insertWidget(int(buttons_.size()), button);
        buttons_.push_back(button);
    }
    return buttons_[index];
}

void EnginePanel::render(const App& app) {
    const auto panel = engine_panel_texts(app);
    // Without texts the panel keeps what it last showed.
    if (!panel) return;
    sync_text(evaluation_, qtext(panel->evaluation));
    if (evaluation_colour_ != panel->evaluation_colour) {
        evaluation_colour_ = panel->evaluation_colour;
        set_text_colour(evaluation_, panel->evaluation_colour);
    }
    sync_visible(best_, panel->best.has_value());
    if (panel->best) sync_text(best_, qtext(*panel->best));

    moves_.clear();
    for (std::size_t i = 0; i < panel->lines.size(); ++i) {
        QPushButton* button = line_button(i);
        sync_text(button, qtext(panel->lines[i].text));
        sync_visible(button, true);
        moves_.push_back(panel->lines[i].uci_move);
    }
    // Surplus buttons are hidden, not deleted: with four buttons and two lines, buttons three and
    // four are hidden, and their slots lie past moves_.
    for (std::size_t i = panel->lines.size(); i < buttons_.size(); ++i) sync_visible(buttons_[i], false);
}

}  // namespace corvane::ui
