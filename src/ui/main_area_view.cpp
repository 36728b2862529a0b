#include "ui/main_area_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/piece_pixmaps.h"
#include "ui/player_bar_widget.h"
#include "views/board_geometry.h"
#include "views/player_bars.h"

namespace corvane::ui {

namespace {

constexpr int kPadding = 10;    // around the board column and the pane column
constexpr int kColumnGap = 10;  // between the two columns
constexpr int kPaneColumnWidth = 500;
constexpr int kEvalBarWidth = 15;
constexpr int kEvalBarGap = 5;

// The pick list offers the tabs in this order.
constexpr PanelTab kTabOrder[] = {
    PanelTab::SearchPuzzles, PanelTab::Settings,    PanelTab::CurrentPuzzle, PanelTab::DownloadGames,
    PanelTab::Notation,      PanelTab::ReferenceDb, PanelTab::Explorer,      PanelTab::AboutApp,
};

struct ModeChoice {
    const char* label;
    BoardMode mode;
};
constexpr ModeChoice kModes[] = {
    {"Puzzle", BoardMode::Puzzle},  {"Classroom", BoardMode::Analysis},    {"Engine", BoardMode::VsEngine},
    {"Training", BoardMode::VsPgn}, {"Course", BoardMode::OpeningTrainer},
};

QWidget* slot_widget(QWidget* parent) {
    auto* slot = new QWidget(parent);
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return slot;
}

void fill_slot(QWidget* slot, PaneView* pane) {
    if (pane) slot->layout()->addWidget(pane->widget());
}

template <typename W>
void show_if(W* widget, bool shown) {
    if (widget->isVisibleTo(widget->parentWidget()) != shown) widget->setVisible(shown);
}

}  // namespace

MainAreaView::MainAreaView(MessageSink send, QWidget* parent)
    : QWidget(parent), send_(std::move(send)), pixmaps_(std::make_unique<PiecePixmaps>()) {
    build_board_column();
    build_pane_column();
}

MainAreaView::~MainAreaView() = default;

void MainAreaView::build_board_column() {
    board_column_ = new QWidget(this);
    auto* column = new QVBoxLayout(board_column_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    top_bar_ = new PlayerBarWidget(*pixmaps_, board_column_);
    bottom_bar_ = new PlayerBarWidget(*pixmaps_, board_column_);

    auto* board_row = new QHBoxLayout;
    board_row->setContentsMargins(0, 0, 0, 0);
    board_row->setSpacing(kEvalBarGap);
    eval_slot_ = slot_widget(board_column_);
    eval_slot_layout_ = static_cast<QVBoxLayout*>(eval_slot_->layout());
    board_ = new BoardWidget(*pixmaps_, send_, board_column_);
    board_row->addWidget(eval_slot_, 0, Qt::AlignTop);
    board_row->addWidget(board_, 0, Qt::AlignTop);
    board_row->addStretch(1);

    status_ = new QLabel(board_column_);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);

    auto* mode_row = new QHBoxLayout;
    mode_row->setContentsMargins(0, 0, 0, 0);
    mode_row->setSpacing(15);
    modes_ = new QButtonGroup(this);
    modes_->setExclusive(true);
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kModes[i].label), board_column_);
        QFont font = button->font();
        font.setPixelSize(14);
        button->setFont(font);
        modes_->addButton(button, int(i));
        mode_row->addWidget(button);
        mode_buttons_[i] = button;
        const BoardMode mode = kModes[i].mode;
        connect(button, &QRadioButton::clicked, this, [this, mode] { send_(msg::SetBoardMode{mode}); });
    }
    mode_row->addStretch(1);

    column->addWidget(top_bar_);
    column->addLayout(board_row);
    column->addWidget(bottom_bar_);
    column->addWidget(status_);
    column->addSpacing(12);
    column->addLayout(mode_row);
    column->addStretch(1);
}

void MainAreaView::build_pane_column() {
    pane_column_ = new QWidget(this);
    auto* column = new QVBoxLayout(pane_column_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    tab_box_ = new QWidget(pane_column_);
    auto* box = new QHBoxLayout(tab_box_);
    box->setContentsMargins(8, 4, 8, 4);
    tab_picker_ = new QComboBox(tab_box_);
    tab_picker_->setFixedWidth(450);
    for (const PanelTab tab : kTabOrder)
        tab_picker_->addItem(QString::fromUtf8(label(tab).data(), qsizetype(label(tab).size())), int(tab));
    connect(tab_picker_, &QComboBox::activated, this, [this](int index) {
        const QVariant tab = tab_picker_->itemData(index);
        if (tab.isValid()) send_(msg::SelectTab{PanelTab(tab.toInt())});
    });
    box->addWidget(tab_picker_);
    box->addStretch(1);

    engine_slot_ = slot_widget(pane_column_);
    engine_slot_->hide();
    trainer_slot_ = slot_widget(pane_column_);
    trainer_slot_->hide();
    pane_stack_ = new QStackedWidget(pane_column_);
    empty_pane_ = new QWidget(pane_stack_);
    pane_stack_->addWidget(empty_pane_);

    column->addWidget(tab_box_);
    column->addWidget(engine_slot_);
    column->addWidget(trainer_slot_, 1);
    column->addWidget(pane_stack_, 1);
}

void MainAreaView::set_tab_pane(PanelTab tab, std::unique_ptr<PaneView> pane) {
    const auto index = std::size_t(tab);
    if (index >= tab_panes_.size()) return;
    if (auto& old = tab_panes_[index]) {
        pane_stack_->removeWidget(old->widget());
        old->widget()->deleteLater();
    }
    tab_panes_[index] = std::move(pane);
    if (tab_panes_[index]) pane_stack_->addWidget(tab_panes_[index]->widget());
    rendered_ = false;
}

void MainAreaView::set_engine_panel(std::unique_ptr<PaneView> panel) {
    if (engine_panel_) engine_panel_->widget()->deleteLater();
    engine_panel_ = std::move(panel);
    fill_slot(engine_slot_, engine_panel_.get());
}

void MainAreaView::set_opening_trainer_pane(std::unique_ptr<PaneView> pane) {
    if (trainer_pane_) trainer_pane_->widget()->deleteLater();
    trainer_pane_ = std::move(pane);
    fill_slot(trainer_slot_, trainer_pane_.get());
}

void MainAreaView::set_eval_bar(std::unique_ptr<PaneView> bar) {
    if (eval_bar_) eval_bar_->widget()->deleteLater();
    eval_bar_ = std::move(bar);
    fill_slot(eval_slot_, eval_bar_.get());
}

std::vector<DropZone> MainAreaView::drop_zones_at(float window_x, float window_y) const {
    return board_->drop_zones_at(window_x, window_y);
}

void MainAreaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    apply_layout();
}

void MainAreaView::apply_layout() {
    const int s = int(layout_.square_size);
    const int board_column_width =
        8 * s + (layout_.eval_bar ? kEvalBarWidth + kEvalBarGap : 0) + (layout_.coordinates ? 20 : 0);
    const int inner_height = std::max(1, height() - 2 * kPadding);
    // Placed by hand: the area is as large as the window gives it, and a
    // column that does not fit is cut off rather than growing the window.
    board_column_->setFixedWidth(board_column_width);
    board_column_->setGeometry(kPadding, kPadding, board_column_width,
                               std::max(inner_height, board_column_->minimumSizeHint().height()));
    pane_column_->setGeometry(kPadding + board_column_width + kColumnGap, kPadding, kPaneColumnWidth, inner_height);
    show_if(pane_column_, layout_.panes);
    eval_slot_->setFixedSize(kEvalBarWidth, 8 * s);
}

void MainAreaView::render(const App& app) {
    Layout layout;
    layout.coordinates = app.settings_tab.show_coordinates;
    layout.eval_bar = app.eval_bar_shown;
    layout.square_size = board_square_size(float(width()), float(height()), layout.coordinates, layout.eval_bar);
    layout.panes = !app.panel_collapsed && app.panel_shown;

    render_board_column(app, layout.square_size);
    if (layout.panes) render_pane_column(app);
    if (!rendered_ || layout != layout_) {
        layout_ = layout;
        apply_layout();
    }
    rendered_ = true;
}

void MainAreaView::render_board_column(const App& app, float s) {
    // Before the bars and the board, which draw from these images.
    pixmaps_->set_images(app.piece_images);
    const PlayerBars bars = player_bars(app);
    top_bar_->render(bars.top, app.eval_bar_shown);
    bottom_bar_->render(bars.bottom, app.eval_bar_shown);
    board_->render(app, s);

    show_if(eval_slot_, app.eval_bar_shown);
    if (eval_bar_ && app.eval_bar_shown) eval_bar_->render(app);

    const QString status = app.board_mode == BoardMode::Puzzle ? QString::fromStdString(app.status_text) : QString();
    if (status_->text() != status) status_->setText(status);

    const int mode = int(app.board_mode);
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        const bool checked = int(kModes[i].mode) == mode;
        if (mode_buttons_[i]->isChecked() != checked) {
            const QSignalBlocker blocker(mode_buttons_[i]);
            mode_buttons_[i]->setChecked(checked);
        }
    }
}

void MainAreaView::render_pane_column(const App& app) {
    const bool trainer = app.board_mode == BoardMode::OpeningTrainer;
    show_if(tab_box_, !trainer);
    show_if(pane_stack_, !trainer);
    show_if(trainer_slot_, trainer);
    if (trainer) {
        show_if(engine_slot_, false);
        if (trainer_pane_) trainer_pane_->render(app);
        return;
    }

    const int picked = tab_picker_->findData(int(app.panel_tab));
    if (picked >= 0 && tab_picker_->currentIndex() != picked) {
        const QSignalBlocker blocker(tab_picker_);
        tab_picker_->setCurrentIndex(picked);
    }

    const bool engine = engine_panel_ && !app.eval_text.empty();
    show_if(engine_slot_, engine);
    if (engine) engine_panel_->render(app);

    const auto index = std::size_t(app.panel_tab);
    PaneView* pane = index < tab_panes_.size() ? tab_panes_[index].get() : nullptr;
    QWidget* shown = pane ? pane->widget() : empty_pane_;
    if (pane_stack_->currentWidget() != shown) pane_stack_->setCurrentWidget(shown);
    if (pane) pane->render(app);
}

}  // namespace corvane::ui
