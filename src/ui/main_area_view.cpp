#include "ui/main_area_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/flow_layout.h"
#include "ui/piece_pixmaps.h"
#include "ui/player_bar_widget.h"
#include "ui/side_panel_widgets.h"
#include "ui/status_label.h"
#include "ui/vertical_scroll.h"
#include "views/board_geometry.h"
#include "views/player_bars.h"

namespace corvane::ui {

namespace {

constexpr int kPadding = 10;  // around the board column and the pane column
// Below the board column the mode choices may come closer to the edge.
constexpr int kBoardColumnBottom = 4;
constexpr int kColumnGap = 10;  // between the two columns
constexpr int kPaneColumnWidth = 500;
// The narrowest pane column whose panes show every control; the board gives
// up width before the panes go below it.
constexpr int kPaneColumnMinWidth = 400;
constexpr int kTabPickerWidth = 450;
constexpr int kEvalBarWidth = 15;
constexpr int kEvalBarGap = 5;
constexpr int kModeLineGap = 4;  // between wrapped lines of mode choices
constexpr int kModeRowGap = 4;   // between the bottom bar and the mode choices
constexpr int kStatusGap = 4;    // between the mode choices and the status line
// The status line takes the room left under the mode choices, at least this
// many lines (the board gives up room for them); a longer status scrolls
// there a line at a time. Its room never depends on what it says, so a
// status coming or going moves nothing.
constexpr int kStatusLines = 2;
// The smallest squares: on a small screen (a large scale factor) the board
// gives up room down to these before the mode choices and the status lose it.
constexpr float kSmallestSquare = 16;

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

// Shows whole lines only: the view's height is cut down to the gap above the
// text and a whole number of lines, and one step scrolls one line, so no line
// is ever shown in part.
class WholeLinesScroll : public QScrollArea {
public:
    WholeLinesScroll(QWidget* parent, const QWidget* text) : QScrollArea(parent), text_(text) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        const int line = std::max(1, text_->fontMetrics().lineSpacing());
        const int lines = std::max(1, (height() - kStatusGap) / line);
        const int spare = std::max(0, height() - kStatusGap - lines * line);
        if (viewportMargins().bottom() != spare) setViewportMargins(0, 0, 0, spare);
        verticalScrollBar()->setSingleStep(line);
        verticalScrollBar()->setPageStep(lines * line);
        QScrollArea::resizeEvent(event);
    }

private:
    const QWidget* text_;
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
    column->setSpacing(0);

    top_bar_ = new PlayerBarWidget(*pixmaps_, board_column_);
    bottom_bar_ = new PlayerBarWidget(*pixmaps_, board_column_);

    auto* board_row = new QHBoxLayout;
    board_row_ = board_row;
    board_row->setContentsMargins(0, 0, 0, 0);
    board_row->setSpacing(kEvalBarGap);
    eval_slot_ = slot_widget(board_column_);
    eval_slot_layout_ = static_cast<QVBoxLayout*>(eval_slot_->layout());
    board_ = new BoardWidget(*pixmaps_, send_, board_column_);
    board_row->addWidget(eval_slot_, 0, Qt::AlignTop);
    board_row->addWidget(board_, 0, Qt::AlignTop);
    board_row->addStretch(1);

    // The mode choices right under the board, where a status never moves
    // them; they wrap onto a second line beside a small board.
    modes_box_ = new QWidget(board_column_);
    modes_box_->setObjectName("board_modes");
    auto* mode_row = new FlowLayout(modes_box_, 15);
    mode_row->setContentsMargins(0, kModeRowGap, 0, 0);
    mode_row->set_line_spacing(kModeLineGap);
    modes_ = new QButtonGroup(this);
    modes_->setExclusive(true);
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kModes[i].label), modes_box_);
        QFont font = button->font();
        font.setPixelSize(14);
        button->setFont(font);
        modes_->addButton(button, int(i));
        mode_row->addWidget(button);
        mode_buttons_[i] = button;
        const BoardMode mode = kModes[i].mode;
        connect(button, &QRadioButton::clicked, this, [this, mode] { send_(msg::SetBoardMode{mode}); });
    }

    // The status line last, in the room left under the choices: it may grow
    // there (and scroll when it needs more) without moving anything.
    auto* status_content = new QWidget;
    auto* status_column = new QVBoxLayout(status_content);
    status_column->setContentsMargins(0, kStatusGap, 0, 0);
    status_column->setSpacing(0);
    status_ = new StatusLabel(status_content);
    status_->setObjectName("status_line");
    status_column->addWidget(status_);
    status_area_ = vertical_scroll(new WholeLinesScroll(board_column_, status_));
    status_area_->setObjectName("status_area");
    status_area_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    status_column->addStretch(1);
    status_area_->setWidget(status_content);

    column->addWidget(top_bar_);
    column->addLayout(board_row);
    column->addWidget(bottom_bar_);
    column->addWidget(modes_box_);
    column->addWidget(status_area_, 1);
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
    // 450 wide, narrower in a narrow pane column.
    tab_picker_->setFixedWidth(kTabPickerWidth);
    tab_picker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tab_picker_->setMinimumContentsLength(12);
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

// The area also changes size without the window doing so (the docked toolbar
// grows or shrinks): the board's size is worked out anew in a refresh, which
// a message brings about.
void MainAreaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    apply_layout();
    if (rendered_ && event->size() != event->oldSize()) send_(msg::Noop{});
}

int MainAreaView::board_column_width(const Layout& layout) {
    const int s = int(layout.square_size);
    return 8 * s + (layout.eval_bar ? kEvalBarWidth + kEvalBarGap : 0) + (layout.coordinates ? 20 : 0);
}

// The board's own rule, then two limits that keep everything in view: beside
// the panes the board leaves them their narrowest width, and it leaves the
// bars, the mode choices and the status line's lines their height.
float MainAreaView::fitted_square_size(const Layout& layout) const {
    float s = board_square_size(float(width()), float(height()), layout.coordinates, layout.eval_bar);
    const int extras = board_column_width(Layout{0, layout.coordinates, layout.eval_bar, layout.panes});
    if (layout.panes) {
        const int room = width() - 2 * kPadding - kColumnGap - kPaneColumnMinWidth - extras;
        s = std::min(s, float(room / 8));
    }
    // A narrower column may wrap the mode choices onto more lines: measure
    // again at the width the smaller board gives.
    for (int pass = 0; pass < 8; ++pass) {
        Layout trial = layout;
        trial.square_size = std::max(s, kSmallestSquare);
        const int column_width = board_column_width(trial);
        const int chrome = bars_height(column_width) + under_board_height(column_width);
        const int room = height() - kPadding - kBoardColumnBottom - chrome - (layout.coordinates ? 20 : 0);
        if (s <= float(room / 8)) break;
        s = float(room / 8);
    }
    return std::max(s, kSmallestSquare);
}

// The board column's height without the board and what lies under the bars
// (the player bars and gaps) at a column width, item by item: the board row
// is left out rather than subtracted, so what the board and the evaluation
// bar measured at an earlier size never counts.
int MainAreaView::bars_height(int column_width) const {
    QLayout* column = board_column_->layout();
    int total = 0;
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        if (item->layout() == board_row_ || item->widget() == modes_box_ || item->widget() == status_area_ ||
            (item->widget() && item->isEmpty()))
            continue;
        total += item->hasHeightForWidth() ? item->heightForWidth(column_width) : item->sizeHint().height();
    }
    const QMargins margins = column->contentsMargins();
    return total + margins.top() + margins.bottom();
}

// What the mode choices and the status line's room need at a column width,
// whatever the status says.
int MainAreaView::under_board_height(int column_width) const {
    const QLayout* modes = modes_box_->layout();
    const int modes_height = modes->hasHeightForWidth() ? modes->totalHeightForWidth(column_width)
                                                        : modes->totalSizeHint().height();
    return modes_height + kStatusGap + kStatusLines * status_->fontMetrics().lineSpacing();
}

void MainAreaView::apply_layout() {
    const int s = int(layout_.square_size);
    const int column_width = board_column_width(layout_);
    const int inner_height = std::max(1, height() - 2 * kPadding);
    // Placed by hand: the area is as large as the window gives it. The square
    // size keeps the board column within it; the pane column takes the width
    // that is left, up to its own width.
    board_column_->setFixedWidth(column_width);
    board_column_->setGeometry(
        kPadding, kPadding, column_width,
        std::max(height() - kPadding - kBoardColumnBottom, bars_height(column_width) + board_->height()));
    const int pane_x = kPadding + column_width + kColumnGap;
    const int pane_width = std::clamp(width() - pane_x - kPadding, 0, kPaneColumnWidth);
    pane_column_->setGeometry(pane_x, kPadding, pane_width, inner_height);
    const QMargins box = tab_box_->layout()->contentsMargins();
    tab_picker_->setFixedWidth(std::clamp(pane_width - box.left() - box.right(), 0, kTabPickerWidth));
    sync_visible(pane_column_, layout_.panes);
    eval_slot_->setFixedSize(kEvalBarWidth, 8 * s);
}

void MainAreaView::render(const App& app) {
    // The bars first: the board's size leaves them the height their texts
    // take, so it is measured with the texts they show.
    pixmaps_->set_images(app.piece_images);
    const PlayerBars bars = player_bars(app);
    top_bar_->render(bars.top, app.view.eval_bar_shown);
    bottom_bar_->render(bars.bottom, app.view.eval_bar_shown);

    Layout layout;
    layout.coordinates = app.settings_tab.show_coordinates;
    layout.eval_bar = app.view.eval_bar_shown;
    layout.panes = !app.view.panel_collapsed && app.view.panel_shown;
    layout.square_size = fitted_square_size(layout);

    render_board_column(app, layout.square_size);
    if (layout.panes) render_pane_column(app);
    if (!rendered_ || layout != layout_) {
        layout_ = layout;
        apply_layout();
    }
    rendered_ = true;
}

void MainAreaView::render_board_column(const App& app, float s) {
    board_->render(app, s);

    sync_visible(eval_slot_, app.view.eval_bar_shown);
    if (eval_bar_ && app.view.eval_bar_shown) eval_bar_->render(app);

    // Every mode reports through the status line (trainer, review, library,
    // engine); leaving a mode clears it, so nothing stale is drawn.
    status_->set_status(qtext(app.status.status_text));

    QAbstractButton* mode = nullptr;
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        if (kModes[i].mode == app.board_mode) mode = mode_buttons_[i];
    sync_checked(modes_, mode);
}

void MainAreaView::render_pane_column(const App& app) {
    const bool trainer = app.board_mode == BoardMode::OpeningTrainer;
    sync_visible(tab_box_, !trainer);
    sync_visible(pane_stack_, !trainer);
    sync_visible(trainer_slot_, trainer);
    if (trainer) {
        sync_visible(engine_slot_, false);
        if (trainer_pane_) trainer_pane_->render(app);
        return;
    }

    const int picked = tab_picker_->findData(int(app.view.panel_tab));
    if (picked >= 0 && tab_picker_->currentIndex() != picked) {
        const QSignalBlocker blocker(tab_picker_);
        tab_picker_->setCurrentIndex(picked);
    }

    const bool engine = engine_panel_ && !app.engine.analysis.eval_text.empty();
    sync_visible(engine_slot_, engine);
    if (engine) engine_panel_->render(app);

    const auto index = std::size_t(app.view.panel_tab);
    PaneView* pane = index < tab_panes_.size() ? tab_panes_[index].get() : nullptr;
    QWidget* shown = pane ? pane->widget() : empty_pane_;
    if (pane_stack_->currentWidget() != shown) pane_stack_->setCurrentWidget(shown);
    if (pane) pane->render(app);
}

}  // namespace corvane::ui
