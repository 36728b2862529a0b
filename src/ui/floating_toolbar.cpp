#include "ui/floating_toolbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "settings/translations.h"
#include "theme/theme_palette.h"
#include "theme/theme_styles.h"
#include "ui/flow_layout.h"
#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"

namespace corvane::ui {

namespace {

constexpr int kPaddingVertical = 8;
constexpr int kPaddingHorizontal = 14;
constexpr int kRowGap = 10;

float finite_or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// Pressing starts a move (or a resize); the runtime's drag listener follows
// the cursor from then on. Releasing here ends the drag too, in case the
// button came up before the listener was installed.
class ToolbarGrip : public QWidget {
public:
    ToolbarGrip(QWidget* parent, FloatingToolbar::Send& send, Message start, Qt::CursorShape cursor, const char* text)
        : QWidget(parent), send_(send), start_(std::move(start)), text_(QString::fromUtf8(text)) {
        setCursor(cursor);
        setFixedSize(text ? QSize(18, 18) : QSize(14, 14));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) send_(start_);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) send_(msg::ToolbarDragEnded{});
        event->accept();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        if (!text_.isEmpty()) {
            painter.drawText(rect(), Qt::AlignCenter, text_);
            return;
        }
        for (int d = 4; d <= 12; d += 4) painter.drawLine(width() - 1, height() - 1 - d, width() - 1 - d, height() - 1);
    }

private:
    FloatingToolbar::Send& send_;
    Message start_;
    QString text_;
};

FloatingToolbar::FloatingToolbar(QWidget* window, Send send) : QFrame(window), send_(std::move(send)) {
    setObjectName(QStringLiteral("floatingToolbar"));
    set_style(this, ContainerStyleId::Contrast);
    setStyleSheet(
        QStringLiteral("QCheckBox { spacing: 8px; } QCheckBox::indicator { width: 15px; height: 15px; }"
                       "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(kPaddingHorizontal, kPaddingVertical, kPaddingHorizontal, kPaddingVertical);
    scroll_ = vertical_scroll(new QScrollArea(this));
    content_ = new QWidget;
    auto* rows = new QVBoxLayout(content_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowGap);
    first_row_ = new FlowLayout(nullptr, 10);
    second_row_ = new FlowLayout(nullptr, 8);
    rows->addLayout(first_row_);
    rows->addLayout(second_row_);
    rows->addStretch(1);
    scroll_->setWidget(content_);
    content_->installEventFilter(this);
    frame->addWidget(scroll_);

    // First row: dock button and handle, setup and report, then the display toggles.
    dock_ = button("⇱", msg::ToggleToolbarCollapsed{}, 2, 6);
    dock_->setObjectName(QStringLiteral("toolbar_dock"));
    handle_ = new ToolbarGrip(content_, send_, msg::ToolbarDragStarted{msg::ToolbarDrag::Move}, Qt::SizeAllCursor, "⠿");
    first_items_ = {dock_, handle_, button("⚙ Setup", msg::OpenSetupPage{}),
                    button("📊 Report", msg::OpenPlayerReport{}), separator()};
    flip_ = check_box("Flip", [](bool on) { return msg::Settings{settings_msg::FlipBoardToggled{on}}; });
    coordinates_ =
        check_box("Coordinates", [](bool on) { return msg::Settings{settings_msg::ShowCoordinatesToggled{on}}; });
    panel_ = check_box("Panel", [](bool) { return msg::TogglePanel{}; });
    sound_ = check_box("Sound", [](bool on) { return msg::Settings{settings_msg::PlaySoundToggled{on}}; });
    first_items_.insert(first_items_.end(), {flip_, coordinates_, panel_, sound_, separator()});
    training_ = check_box("Training", [](bool on) { return msg::SetTrainingArrows{on}; });
    course_ = check_box("Course", [](bool on) { return msg::SetCourseMode{on}; });
    auto_load_ = check_box("Auto Load", [](bool on) { return msg::Settings{settings_msg::AutoLoadNextToggled{on}}; });
    first_items_.insert(first_items_.end(), {training_, course_, auto_load_, separator()});
    eval_bar_ = check_box("Eval Bar", [](bool on) { return msg::SetShowEvalBar{on}; });
    hints_ = check_box("Hints", [](bool on) { return msg::SetShowHints{on}; });
    first_items_.insert(first_items_.end(), {eval_bar_, hints_});

    // Second row parts; which of them show depends on the board mode.
    section_ = plain_label(content_, {}, 11);
    engine_ = new QPushButton(content_);
    set_text_size(engine_, 12);
    set_padding(engine_, 4, 12);
    connect(engine_, &QPushButton::clicked, this, [this] {
        if (shown_ && shown_->engine_running)
            send_(msg::StopEngine{});
        else
            send_(msg::EngineRestartRequested{});
    });
    player_side_ = new QComboBox(content_);
    player_side_->addItems({QStringLiteral("White"), QStringLiteral("Black"), QStringLiteral("Both Sides")});
    connect(player_side_, &QComboBox::activated, this,
            [this](int index) { send_(msg::SetPlayerSide{std::uint8_t(std::clamp(index, 0, 2))}); });
    prev_ = button("⏮ Prev", msg::PreviousPuzzle{});
    next_ = button("⏭ Next", msg::NextPuzzle{});
    redo_ = button("🔁 Redo", msg::RedoPuzzle{});
    favourite_ = button("☆ Fav", msg::ToggleFavorite{});
    hint_ = button("💡 Hint", msg::ShowHint{});
    reset_ = button("🔄 Reset", msg::NewEngineGame{});
    take_back_ = button("⬅ Takeback", msg::TakeBack{});
    review_ = button("🤖 Review Game", msg::StartReview{});
    main_line_ = button("📌 Main Line", msg::RestoreMainGame{});
    separator_a_ = separator();
    separator_b_ = separator();
    separator_c_ = separator();

    puzzle_number_ = new QWidget(content_);
    auto* number = new QHBoxLayout(puzzle_number_);
    number->setContentsMargins(0, 0, 0, 0);
    number->setSpacing(6);
    auto* puzzle_word = new QLabel(QStringLiteral("Puzzle "), puzzle_number_);
    puzzle_index_ = new QLineEdit(puzzle_number_);
    puzzle_index_->setFixedWidth(50);
    set_padding(puzzle_index_, 3, 3);
    connect(puzzle_index_, &QLineEdit::textEdited, this,
            [this](const QString& text) { send_(msg::PuzzleIndexChanged{text.toStdString()}); });
    connect(puzzle_index_, &QLineEdit::returnPressed, this, [this] {
        if (go_->isEnabled()) send_(msg::GoToPuzzle{});
    });
    puzzle_count_ = plain_label(puzzle_number_);
    go_ = button("Go", msg::GoToPuzzle{}, 3, 10);
    go_->setParent(puzzle_number_);
    for (QWidget* w : {static_cast<QWidget*>(puzzle_word), static_cast<QWidget*>(puzzle_index_),
                       static_cast<QWidget*>(puzzle_count_), static_cast<QWidget*>(go_)})
        number->addWidget(w);

    grip_ =
        new ToolbarGrip(this, send_, msg::ToolbarDragStarted{msg::ToolbarDrag::Resize}, Qt::SizeFDiagCursor, nullptr);
    hide();
}

QPushButton* FloatingToolbar::button(const char* text, Message message, int padding_v, int padding_h) {
    auto* b = new QPushButton(qtext(text), content_);
    b->setFocusPolicy(Qt::NoFocus);  // arrow keys keep reaching the board
    set_text_size(b, 12);
    set_padding(b, padding_v, padding_h);
    connect(b, &QPushButton::clicked, this, [this, message] { send_(message); });
    return b;
}

QCheckBox* FloatingToolbar::check_box(const char* text, std::function<Message(bool)> message) {
    auto* box = new QCheckBox(qtext(text), content_);
    box->setFocusPolicy(Qt::NoFocus);
    set_text_size(box, 14);
    connect(box, &QCheckBox::clicked, this, [this, message = std::move(message)](bool on) { send_(message(on)); });
    return box;
}

QLabel* FloatingToolbar::separator() {
    return plain_label(content_, QString::fromLatin1(kSeparatorText.data(), qsizetype(kSeparatorText.size())), 14,
                       grey(0.4f));
}

// The card shows the toggles and the board mode's actions as two rows; the
// docked strip runs them on in one flow, which wraps to fewer lines.
void FloatingToolbar::arrange_rows(BoardMode mode, bool docked) {
    if (arranged_ == std::make_pair(mode, docked)) return;
    arranged_ = std::make_pair(mode, docked);
    std::vector<QWidget*> order;
    switch (mode) {
    case BoardMode::Puzzle:
        order = {section_, engine_, separator_a_, prev_, next_, redo_, favourite_, hint_, separator_b_, puzzle_number_};
        break;
    case BoardMode::VsEngine:
    case BoardMode::VsPgn: order = {section_, player_side_, reset_, take_back_, separator_a_, engine_}; break;
    case BoardMode::Analysis: order = {section_, reset_, take_back_, review_, main_line_, separator_a_, engine_}; break;
    case BoardMode::OpeningTrainer: order = {section_, player_side_, reset_, take_back_, separator_a_, engine_}; break;
    }
    first_row_->clear_items();
    second_row_->clear_items();
    for (QWidget* w : first_items_) first_row_->addWidget(w);
    sync_visible(separator_c_, docked);
    if (docked) first_row_->addWidget(separator_c_);
    FlowLayout* row = docked ? first_row_ : second_row_;
    for (QWidget* w :
         {static_cast<QWidget*>(section_), static_cast<QWidget*>(engine_), static_cast<QWidget*>(player_side_),
          static_cast<QWidget*>(prev_), static_cast<QWidget*>(next_), static_cast<QWidget*>(redo_),
          static_cast<QWidget*>(favourite_), static_cast<QWidget*>(hint_), static_cast<QWidget*>(puzzle_number_),
          static_cast<QWidget*>(reset_), static_cast<QWidget*>(take_back_), static_cast<QWidget*>(review_),
          static_cast<QWidget*>(main_line_), static_cast<QWidget*>(separator_a_), static_cast<QWidget*>(separator_b_)})
        sync_visible(w, false);
    for (QWidget* w : order) {
        row->addWidget(w);
        sync_visible(w, true);
    }
    const char* label = mode == BoardMode::Puzzle           ? "PUZZLE:"
                        : mode == BoardMode::Analysis       ? "ANALYSIS:"
                        : mode == BoardMode::OpeningTrainer ? "COURSE:"
                                                            : "GAME:";
    sync_text(section_, QString::fromLatin1(label));
}

// Every control is set on every refresh, not only when the snapshot changed:
// a click ticks a check box or picks an item by itself, and when the state
// does not follow (the setting is applied later, or not at all) the control
// must go back to what the state says.
void FloatingToolbar::show_state(const ToolbarState& state) {
    arrange_rows(state.board_mode, docked_);
    if (themed_ != state.board_theme) {
        themed_ = state.board_theme;
        set_text_colour(section_, toolbar_section_label_color(board_theme_palette(state.board_theme)));
    }

    sync_checked(flip_, state.flip_board);
    sync_checked(coordinates_, state.show_coordinates);
    sync_checked(panel_, state.panel_shown);
    sync_checked(sound_, state.play_sound);
    sync_checked(training_, state.training_shown);
    sync_checked(course_, state.course_shown);
    sync_checked(auto_load_, state.auto_load_next);
    sync_checked(eval_bar_, state.eval_bar_shown);
    sync_checked(hints_, state.hints_shown);

    sync_text(engine_, qtext(state.engine_running ? "⏹ Stop Engine" : "▶ Start Engine"));
    set_style(engine_, state.engine_running ? ButtonStyleId::Danger : ButtonStyleId::Default);
    if (player_side_->currentIndex() != int(state.player_side)) {
        const QSignalBlocker block(player_side_);
        player_side_->setCurrentIndex(int(state.player_side));
    }

    const bool solving = state.puzzle_state == 0;
    sync_enabled(prev_, state.prev_enabled);
    sync_enabled(next_, state.next_enabled);
    sync_enabled(redo_, state.redo_enabled);
    sync_enabled(favourite_, state.puzzle_state < 2);
    sync_text(favourite_, qtext(state.is_favourite ? "⭐ Unfav" : "☆ Fav"));
    sync_enabled(hint_, solving);
    sync_enabled(go_, solving);
    const QString index = QString::fromStdString(state.puzzle_index_text);
    if (!puzzle_index_->hasFocus() && puzzle_index_->text() != index) puzzle_index_->setText(index);
    sync_text(puzzle_count_, QStringLiteral(" of %1").arg(state.puzzle_count));

    // Buttons keep their places: one that cannot act now is disabled, never
    // hidden, so the others do not move under the pointer.
    sync_enabled(take_back_, state.history_len >= 2);
    sync_enabled(main_line_, state.main_line_available);
    sync_text(review_, QString::fromStdString(review_button_text(state)));

    shown_ = state;
}

void FloatingToolbar::render(const App& app) {
    const Screen screen = choose_screen(app);
    const bool wanted = screen != Screen::EngineIntegrity;
    if (!wanted) {
        if (isVisible()) hide();
        screen_ = screen;
        return;
    }
    set_docked(app.toolbar.collapsed, app.locale.translations, app.locale.language);
    show_state(toolbar_state(app));
    if (isHidden()) show();
    placement_ = Placement{app.toolbar.x, app.toolbar.y, app.toolbar.width, app.toolbar.height};
    if (docked_)
        fit_docked();
    else
        place(*placement_);
    if (screen_ != screen) raise();  // above the screen that just came to the front
    screen_ = screen;
}

void FloatingToolbar::set_docked(bool docked, const Translations& translations, Language language) {
    if (dock_labelled_ == std::make_pair(docked, language)) return;
    dock_labelled_ = std::make_pair(docked, language);
    docked_ = docked;
    if (arranged_) arrange_rows(arranged_->first, docked);
    sync_text(dock_, qtext(docked ? "⇱" : "⇲"));
    dock_->setToolTip(
        QString::fromStdString(corvane::tr(translations, language, docked ? "toolbar_detach" : "toolbar_dock")));
    sync_visible(handle_, !docked);
    grip_->setVisible(!docked);
    // Docked, the strip is as tall as its rows and never scrolls.
    if (docked) {
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

// The height of the frame around content laid out for a frame `width` wide.
int FloatingToolbar::content_height(int width) const {
    content_->ensurePolished();  // paddings and fonts of the style sheet count
    // The card's border (the style sheet's) sits around the paddings.
    const int border_x = rect().width() - contentsRect().width();
    const int border_y = rect().height() - contentsRect().height();
    const int inner_width = std::max(1, width - 2 * kPaddingHorizontal - border_x);
    return content_->layout()->heightForWidth(inner_width) + 2 * kPaddingVertical + border_y;
}

int FloatingToolbar::docked_height(int width) const { return content_height(width); }

void FloatingToolbar::fit_docked() {
    const QWidget* window = parentWidget();
    const int height = docked_height(window->width());
    if (minimumHeight() != height || maximumHeight() != height) setFixedHeight(height);
    // In the window's layout the strip gets its place there; on its own it
    // takes the top of its parent.
    const QLayout* layout = window->layout();
    if (!layout || layout->indexOf(this) < 0) {
        const QRect target(0, 0, window->width(), height);
        if (geometry() != target) setGeometry(target);
    }
}

// Inside the window as a whole: narrower and lower than saved when the window
// is smaller, and moved in from an edge it would cross. The saved geometry is
// left as the user made it, so a larger window shows it as it was.
void FloatingToolbar::place(const Placement& placement) {
    const QWidget* window = parentWidget();
    const int window_width = std::max(1, window->width());
    const int window_height = std::max(1, window->height());
    const int saved_width = int(std::clamp(finite_or(placement.width, 290.0f), 220.0f, 100000.0f));
    const int width = std::min(saved_width, window_width);
    // As tall as the content at this width, at most the saved height; a
    // smaller height scrolls.
    const int limit = int(std::clamp(finite_or(placement.height, 600.0f), 200.0f, 100000.0f));
    const int needed = content_height(width);
    const int height = std::min({needed, limit, window_height});
    // A scroll bar only when the content is cut: one left over from a
    // narrower moment would wrap the rows and keep itself needed.
    const auto bar = needed > height ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (scroll_->verticalScrollBarPolicy() != bar) scroll_->setVerticalScrollBarPolicy(bar);
    const int x = std::clamp(int(std::clamp(finite_or(placement.x, 0.0f), 0.0f, 100000.0f)), 0, window_width - width);
    const int y = std::clamp(int(std::clamp(finite_or(placement.y, 0.0f), 0.0f, 100000.0f)), 0, window_height - height);
    const QRect target(x, y, width, height);
    if (geometry() != target) setGeometry(target);
}

// The content's size changes after a refresh (a caption, a button shown or
// hidden, a style polished): fit the height again.
bool FloatingToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest && placement_ && isVisible())
        QMetaObject::invokeMethod(
            this, [this] { refit(); }, Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

void FloatingToolbar::refit() {
    if (!placement_ || !isVisible()) return;
    if (docked_)
        fit_docked();
    else
        place(*placement_);
}

void FloatingToolbar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A docked strip follows the window's width; its rows wrap anew.
    if (docked_ && event->size().width() != event->oldSize().width())
        QMetaObject::invokeMethod(
            this, [this] { refit(); }, Qt::QueuedConnection);
    grip_->move(width() - grip_->width() - 2, height() - grip_->height() - 2);
    grip_->raise();
}

}  // namespace corvane::ui
