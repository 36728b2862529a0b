/*
 * Builds the report dashboard once in the constructor, and afterwards only mirrors App state into
 * it in render. The widgets never change state themselves: each click, edit or Enter becomes a
 * report message queued on the runtime, and the next render writes the resulting IDs, busy state
 * and status text back into the widgets. Report cards sit in their own vertical layout with at
 * most two slots. render_slot keeps a card while its report and the theme's darkness are
 * unchanged, and rebuilds or removes it otherwise.
 */
#include "ui/report_dashboard_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "theme/theme_palette.h"
#include "ui/labels.h"
#include "ui/player_report_view.h"
#include "ui/runtime.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"

namespace corvane::ui {

namespace {

// Every dashboard button is built the same way: the given text size and style, fixed 5/10 padding
// and a hand cursor. Each is parented to the dashboard body, so Qt deletes it with the body.
QPushButton* dashboard_button(QWidget* parent, const char* text, int size, ButtonStyleId style) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    set_text_size(b, size);
    set_style(b, style);
    set_padding(b, 5, 10);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Both ID fields share padding and a text size of 14, so they differ only in their placeholder.
QLineEdit* id_input(QWidget* parent, const char* placeholder) {
    auto* input = new QLineEdit(parent);
    input->setPlaceholderText(QString::fromUtf8(placeholder));
    set_padding(input, 10, 10);
    set_text_size(input, 14);
    return input;
}

}  // namespace

// The scroll area is the root. Inside it, a horizontal layout places body between two stretches of
// factor 0. Body has stretch 1 and a 1400-pixel cap, so it takes the width first, and the
// stretches take what is left once the cap is reached.
ReportDashboardView::ReportDashboardView(Runtime& runtime) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("report_dashboard"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(40, 40, 40, 40);
    auto* body = new QWidget(content);
    body->setMaximumWidth(1400);
    outer->addStretch(0);
    outer->addWidget(body, 1);
    outer->addStretch(0);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(30);

    auto* header = new QHBoxLayout;
    auto* title = plain_label(body, {}, 28);
    title->setText(QString::fromUtf8("📊 Master Chess Analytics Dashboard"));
    auto* close = dashboard_button(body, "❌ Close Dashboard", 15, ButtonStyleId::Red);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);

    auto* inputs = new QHBoxLayout;
    inputs->setSpacing(10);
    lichess_ = id_input(body, "Enter Lichess ID");
    chesscom_ = id_input(body, "Enter Chess.com ID");
    auto* lichess_label = plain_label(body, {}, 14);
    lichess_label->setText(QStringLiteral("Lichess ID:"));
    auto* chesscom_label = plain_label(body, {}, 14);
    chesscom_label->setText(QStringLiteral("Chess.com ID:"));
    inputs->addWidget(lichess_label);
    inputs->addWidget(lichess_, 1);
    inputs->addSpacing(10);
    inputs->addWidget(chesscom_label);
    inputs->addWidget(chesscom_, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(15);
    auto* save = dashboard_button(body, "💾 Save IDs", 14, ButtonStyleId::ActionGreen);
    analyze_ = dashboard_button(body, "🚀 Generate Master Report", 14, ButtonStyleId::ActionBlue);
    // The busy label and Cancel start hidden; render shows them in place of the analyse button
    // while report_busy is set.
    analyzing_ = plain_label(body, {}, 14);
    analyzing_->setText(QString::fromUtf8("⏳ Analyzing Data..."));
    analyzing_->setVisible(false);
    cancel_ = dashboard_button(body, "Cancel", 14, ButtonStyleId::Red);
    cancel_->setObjectName(QStringLiteral("report_cancel"));
    cancel_->setVisible(false);
    actions->addWidget(save);
    actions->addWidget(analyze_);
    actions->addWidget(analyzing_);
    actions->addWidget(cancel_);
    actions->addStretch(1);

    status_ = plain_label(body, {}, 16);
    status_->setObjectName(QStringLiteral("report_status"));
    status_->setWordWrap(true);

    // The card layout is a nested layout added after the status line; render_slot inserts and
    // removes cards in it by index.
    reports_ = new QVBoxLayout;
    reports_->setSpacing(30);

    column->addLayout(header);
    column->addLayout(inputs);
    column->addLayout(actions);
    column->addWidget(status_);
    column->addLayout(reports_);
    column->addStretch(1);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);  // the window's theme background shows through
    root_ = scroll;

    // Every signal is wrapped as msg::Report and queued on the runtime. The runtime is each
    // connection's context object, so the connections go away with it.
    const auto send = [&runtime](ReportMessage message) { runtime.enqueue(msg::Report{std::move(message)}); };
    QObject::connect(close, &QPushButton::clicked, &runtime, [send] { send(report::Close{}); });
    QObject::connect(save, &QPushButton::clicked, &runtime, [send] { send(report::SaveIds{}); });
    QObject::connect(analyze_, &QPushButton::clicked, &runtime, [send] { send(report::Analyze{}); });
    QObject::connect(cancel_, &QPushButton::clicked, &runtime, [send] { send(report::Cancel{}); });
    // textEdited fires only on user edits, not on setText, so render writing the stored ID back
    // into the field never echoes a change message.
    QObject::connect(lichess_, &QLineEdit::textEdited, &runtime,
                     [send](const QString& text) { send(report::LichessIdChanged{text.toStdString()}); });
    QObject::connect(chesscom_, &QLineEdit::textEdited, &runtime,
                     [send](const QString& text) { send(report::ChessComIdChanged{text.toStdString()}); });
    // Enter in either ID field starts the report, as its main button does
    // (unless one is being made).
    for (QLineEdit* input : {lichess_, chesscom_})
        QObject::connect(input, &QLineEdit::returnPressed, &runtime, [this, send] {
            // The analyse button's visibility reflects report_busy as the last render set it, so
            // this reads the busy state without access to App.
            if (analyze_->isVisible()) send(report::Analyze{});
        });
}

// Each call pushes the current report state into the widgets, and then brings both card slots in
// line with the reports held in App.
void ReportDashboardView::render(const App& app) {
    sync_text(lichess_, qtext(app.report.report_lichess_id));
    sync_text(chesscom_, qtext(app.report.report_chesscom_id));
    sync_visible(analyze_, !app.report.report_busy);
    sync_visible(analyzing_, app.report.report_busy);
    sync_visible(cancel_, app.report.report_busy);
    sync_text(status_, qtext(app.report.report_status));
    // Cards are built with the palette of the current board theme; render_slot compares only the
    // palette's darkness to decide on a rebuild.
    const ThemePalette palette = board_theme_palette(app.settings_tab.board_theme);
    render_slot(lichess_report_, 0, app.report.lichess_report, palette);
    // The second card goes at index 1 only when a first card exists, so cards never leave a gap.
    // For example, with only the second report present it is inserted at 0.
    render_slot(chesscom_report_, lichess_report_ ? 1 : 0, app.report.chesscom_report, palette);
}

void ReportDashboardView::render_slot(PlayerReportView*& slot, int index, const std::optional<PlayerReport>& report,
                                      const ThemePalette& palette) {
    // The card is kept only when the slot, the report, an equal shown report and a matching dark
    // flag are all present; any other case drops the old card first.
    if (slot && report && slot->report() == *report && slot->dark() == is_dark_theme(palette)) return;
    if (slot) {
        reports_->removeWidget(slot);
        // The slot is taken out of the layout and deleted, then set to null so the member it
        // refers to no longer points at the freed card.
        delete slot;
        slot = nullptr;
    }
    // With no report the slot stays empty, so a vanished report leaves no card behind.
    if (!report) return;
    slot = new PlayerReportView(*report, palette);
    // The new card is built from the current report and palette and placed at the given position
    // in the card column.
    reports_->insertWidget(index, slot);
}

}  // namespace corvane::ui
