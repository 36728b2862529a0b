/*
 * Builds the notation tab's widgets and keeps them in step with the App: the opening name, a
 * scrolling list of move rows, a review report with one column of lines per side, and a paste box
 * with analyse, save and append buttons. The constructor and its two build helpers create the
 * fixed widgets once. render then syncs text and visibility on each update, and rebuilds the move
 * rows only when notation_rows gives a list different from the one shown. No widget changes state
 * itself: each button and the paste box send a message through send_, and the next render shows
 * the result.
 */
#include "ui/notation_pane.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"

namespace corvane::ui {
namespace {

constexpr Rgba kOpeningBlue{0.1f, 0.5f, 0.8f, 1.0f};
constexpr Rgba kReportBlue{0.1f, 0.4f, 0.8f, 1.0f};
constexpr Rgba kSideLineBlue{0.35f, 0.55f, 0.75f, 1.0f};
// The colours of a side's report rows after its name.
constexpr Rgba kReportLineColours[] = {
    {0.5f, 0.6f, 0.1f, 1.0f}, {0.1f, 0.6f, 0.1f, 1.0f}, {0.2f, 0.7f, 0.2f, 1.0f}, {0.4f, 0.6f, 0.4f, 1.0f},
    {0.8f, 0.7f, 0.1f, 1.0f}, {0.9f, 0.4f, 0.0f, 1.0f}, {0.8f, 0.1f, 0.1f, 1.0f},
};
// Fixed pixel height of the paste box, so pasted text scrolls inside it instead of growing the
// pane.
constexpr int kPasteBoxHeight = 64;
constexpr int kMoveListMinHeight = 110;

// Creates a button with the given text, text size and padding (vertical, then horizontal), owned
// by parent.
QPushButton* text_button(QWidget* parent, const char* text, int size, int vertical, int horizontal) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    set_text_size(button, size);
    set_padding(button, vertical, horizontal);
    return button;
}

}  // namespace

NotationPane::NotationPane(MessageSink send) : send_(std::move(send)) {
    // The pane scrolls as a whole in a window too low for all of it (the
    // engine panel above it takes room too); the move list keeps a few rows.
    outer_ = vertical_scroll(new QScrollArea);
    outer_->setObjectName(QStringLiteral("notation_pane"));
    root_ = new QFrame;
    auto* column = new QVBoxLayout(root_);
    column->setContentsMargins(10, 5, 10, 5);
    column->setSpacing(10);

    opening_ = wrapped_label(root_, {}, 13, kOpeningBlue);
    opening_->setObjectName(QStringLiteral("opening_name"));
    set_bold(opening_);
    column->addWidget(opening_);

    // The move list has its own scroll area and takes the column's only stretch (factor 1), so
    // spare height goes to it rather than to the opening line or the report.
    moves_scroll_ = vertical_scroll(new QScrollArea(root_));
    moves_scroll_->setObjectName(QStringLiteral("move_list"));
    moves_scroll_->setMinimumHeight(kMoveListMinHeight);
    moves_page_ = new QWidget;
    auto* page_column = new QVBoxLayout(moves_page_);
    page_column->setContentsMargins(10, 10, 10, 10);
    page_column->setSpacing(0);
    // moves_column_ holds only the move rows, so render_moves can empty and refill it; the stretch
    // added after it keeps a short list at the top of the page.
    moves_column_ = new QVBoxLayout;
    moves_column_->setSpacing(2);
    page_column->addLayout(moves_column_);
    page_column->addStretch(1);
    moves_scroll_->setWidget(moves_page_);
    column->addWidget(moves_scroll_, 1);

    // Each helper appends to column, so this call order is the order on screen: report below the
    // moves, paste area last.
    build_report(column);
    build_paste_area(column);
    // Set after root_ is filled; from here the scroll area owns root_.
    outer_->setWidget(root_);
}

// The widgets belong to the pane column once installed.
NotationPane::~NotationPane() = default;

QWidget* NotationPane::widget() { return outer_; }

void NotationPane::build_report(QVBoxLayout* column) {
    report_ = new QWidget(root_);
    report_->setObjectName(QStringLiteral("review_report"));
    auto* block = new QVBoxLayout(report_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(6);

    auto* header = new QHBoxLayout;
    report_title_ = wrapped_label(report_, {}, 16, kReportBlue);
    report_title_->setObjectName(QStringLiteral("report_title"));
    set_bold(report_title_);
    report_toggle_ = text_button(report_, "", 12, 8, 12);
    report_toggle_->setObjectName(QStringLiteral("report_toggle"));
    set_text_colour(report_toggle_, grey(0.4f));
    // The toggle only sends a message; the details' visibility and the button's text follow
    // app.report.report_details_shown in render_report. With root_ as the context, the connection
    // ends when root_ is destroyed.
    QObject::connect(report_toggle_, &QPushButton::clicked, root_, [this] { send_(msg::ToggleReportDetails{}); });
    header->addWidget(report_title_, 1);
    header->addWidget(report_toggle_, 0, Qt::AlignTop);
    block->addLayout(header);

    report_details_ = new QWidget(report_);
    report_details_->setObjectName(QStringLiteral("report_details"));
    auto* sides = new QHBoxLayout(report_details_);
    sides->setContentsMargins(0, 0, 0, 0);
    sides->setSpacing(20);
    // Side 0 is White and side 1 is Black, as render_report maps them. Row 0 is the bold name;
    // rows 1 to 7 take kReportLineColours[i - 1], so row 1 gets the first colour and row 7 the
    // last.
    for (std::size_t side = 0; side < 2; ++side) {
        auto* lines = new QVBoxLayout;
        lines->setSpacing(5);
        side_lines_[side][0] = plain_label(report_details_, {}, 14);
        set_bold(side_lines_[side][0]);
        for (std::size_t i = 1; i < 8; ++i)
            side_lines_[side][i] = plain_label(report_details_, {}, 13, kReportLineColours[i - 1]);
        for (QLabel* label : side_lines_[side]) lines->addWidget(label);
        sides->addLayout(lines, 1);
    }
    block->addWidget(report_details_);
    column->addWidget(report_);
}

void NotationPane::build_paste_area(QVBoxLayout* column) {
    auto* area = new QVBoxLayout;
    area->setContentsMargins(10, 10, 10, 10);
    area->setSpacing(10);

    auto* paste_row = new QHBoxLayout;
    paste_row->setSpacing(10);
    // A plain multi-line editor: pasted PGN keeps its line breaks.
    paste_ = new QPlainTextEdit(root_);
    paste_->setObjectName(QStringLiteral("paste_box"));
    paste_->setPlaceholderText(QString::fromUtf8("📝 Paste PGN text here to analyze..."));
    paste_->setFixedHeight(kPasteBoxHeight);
    paste_->setTabChangesFocus(true);
    // Each edit sends the whole text; render writes model text back under a QSignalBlocker, so
    // that write sends nothing.
    QObject::connect(paste_, &QPlainTextEdit::textChanged, root_,
                     [this] { send_(msg::PasteTextChanged{utf8(paste_->toPlainText())}); });
    // The analyse message carries no text; the text reached the model through the PasteTextChanged
    // messages.
    analyze_ = text_button(root_, "🚀 Analyze", 14, 8, 8);
    analyze_->setObjectName(QStringLiteral("analyze"));
    QObject::connect(analyze_, &QPushButton::clicked, root_, [this] { send_(msg::AnalyzePastedPgn{}); });
    // The box takes three parts of the row's width and the button one.
    paste_row->addWidget(paste_, 3);
    paste_row->addWidget(analyze_, 1, Qt::AlignTop);
    area->addLayout(paste_row);

    auto* save_row = new QHBoxLayout;
    save_row->setSpacing(15);
    save_ = text_button(root_, "📥 Save", 14, 6, 15);
    save_->setObjectName(QStringLiteral("save_game"));
    append_ = text_button(root_, "➕ Update", 14, 6, 15);
    append_->setObjectName(QStringLiteral("append_game"));
    QObject::connect(save_, &QPushButton::clicked, root_, [this] { send_(msg::SaveGameDialog{}); });
    QObject::connect(append_, &QPushButton::clicked, root_, [this] { send_(msg::AppendGameDialog{}); });
    save_row->addWidget(save_);
    save_row->addWidget(append_);
    save_row->addStretch(1);
    area->addLayout(save_row);
    column->addLayout(area);
}

// A button holding the move, its review label and its side line; a click
// goes to the position after the move.
QWidget* NotationPane::move_button(const NotationEntry& entry) {
    auto* button = new QPushButton(moves_page_);
    // Named by ply, e.g. "move_5".
    button->setObjectName(QStringLiteral("move_%1").arg(entry.ply));
    const bool current = entry.tone == MoveTone::Current;
    set_style(button, current ? ButtonStyleId::MoveButtonCurrent : ButtonStyleId::MoveButton);

    // The button's padding is its layout's margins.
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    // Labels ignore the mouse, so a click anywhere on them reaches the button.
    auto add = [button, row](const std::string& text, int size, Rgba colour) {
        QLabel* label = plain_label(button, qtext(text), size, colour);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
    };
    add(entry.move, 14, move_tone_colour(entry.tone));
    if (entry.label) add(*entry.label, 12, move_class_color(*entry.label));
    if (entry.side_line) add(side_line_text(*entry.side_line), 11, kSideLineBlue);
    // The minimum size comes from the labels' layout, and the fixed policy keeps the button at it
    // instead of stretching across the row.
    button->setMinimumSize(row->sizeHint());
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The GoToMove target is worked out once, here, and captured by value.
    const std::size_t moves = moves_after_click(entry.ply);
    QObject::connect(button, &QPushButton::clicked, root_, [this, moves] { send_(msg::GoToMove{moves}); });
    // Kept so render_moves can scroll to it after the rebuild.
    if (current) current_button_ = button;
    return button;
}

void NotationPane::render_moves(const App& app) {
    std::vector<NotationRow> rows = notation_rows(app);
    // rows_built_ forces the first build even when the first list is empty, since an empty list
    // equals the empty shown_rows_.
    if (rows_built_ && rows == shown_rows_) return;
    rows_built_ = true;
    shown_rows_ = std::move(rows);

    while (QLayoutItem* item = moves_column_->takeAt(0)) {
        // A click on one of these buttons may still be on the stack.
        if (QWidget* row = item->widget()) {
            row->hide();
            // Hidden and detached now, so the new rows lay out without it; deleteLater frees it
            // once control is back in the event loop.
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
    // The old current button is among the rows just removed.
    current_button_ = nullptr;
    for (const NotationRow& data : shown_rows_) {
        auto* row_widget = new QWidget(moves_page_);
        auto* row = new QHBoxLayout(row_widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        QLabel* number = plain_label(row_widget, QStringLiteral("%1.").arg(data.number), 14, grey(0.5f));
        // A fixed width keeps the move buttons in aligned columns whatever the number's digits.
        number->setFixedWidth(40);
        row->addWidget(number);
        if (data.white) {
            row->addWidget(move_button(*data.white));
        } else {
            // White's move comes before the game's first position.
            QLabel* before_start = plain_label(row_widget, QStringLiteral("..."), 14, grey(0.5f));
            before_start->setObjectName(QStringLiteral("move_before_start"));
            row->addWidget(before_start);
        }
        if (data.black)
            row->addWidget(move_button(*data.black));
        else
            row->addSpacing(10);
        row->addStretch(1);
        moves_column_->addWidget(row_widget);
    }
    if (current_button_) {
        // After the new rows are laid out, unless they are gone by then.
        QPointer<QWidget> target = current_button_;
        QScrollArea* scroll = moves_scroll_;
        // Queued, so the scroll runs after render returns; the QPointer turns null if the button
        // is deleted first.
        QMetaObject::invokeMethod(
            scroll,
            [scroll, target] {
                if (!target) return;
                // The new rows are shown and laid out by posted events that
                // may still wait; lay them out now so the scroll range and the
                // button's place are current.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // Forces the page's layout to settle between the two flushes of pending layout
                // requests.
                if (QWidget* page = scroll->widget(); page && page->layout()) page->layout()->activate();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // Leaves 10 pixels above and below the button.
                scroll->ensureWidgetVisible(target, 0, 10);
            },
            Qt::QueuedConnection);
    }
}

void NotationPane::render_report(const App& app) {
    const bool shown = shows_review_report(app);
    sync_visible(report_, shown);
    // With no report the rest is skipped; with details closed, only the title and toggle text are
    // updated.
    if (!shown) return;
    sync_text(report_title_, qtext(review_report_title(app)));
    sync_text(report_toggle_, qtext(review_details_button_text(app.report.report_details_shown)));
    sync_visible(report_details_, app.report.report_details_shown);
    if (!app.report.report_details_shown) return;
    const ReviewReport report = review_report(*app.review.last_review);  // shown only with a review
    for (std::size_t side = 0; side < 2; ++side) {
        // The boolean is true only for White's side.
        const auto lines = side_report_lines(side == 0 ? report.white : report.black, side == 0);
        // At most eight lines per side are written; extra lines are dropped, and labels past a
        // shorter list keep their old text.
        for (std::size_t i = 0; i < lines.size() && i < side_lines_[side].size(); ++i)
            sync_text(side_lines_[side][i], qtext(lines[i]));
    }
}

void NotationPane::render(const App& app) {
    sync_visible(opening_, shows_opening_line(app));
    // Text is synced even while hidden, so it is current when the line shows.
    sync_text(opening_, qtext(app.openings.opening_name_text));
    render_moves(app);
    render_report(app);

    // Leaves the box alone while the user types into it.
    const QString paste = qtext(app.library.paste_text);
    // Equal text is not rewritten, so the box is not reset for nothing.
    if (!paste_->hasFocus() && paste_->toPlainText() != paste) {
        const QSignalBlocker blocker(paste_);
        paste_->setPlainText(paste);
    }
}

}  // namespace corvane::ui
