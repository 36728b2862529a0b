/*
 * Tests the report dashboard view, which a Runtime drives from App state. Each test builds state
 * with testing::boot_state_app, renders the view and then reads the Qt widget tree back through
 * object names and visible label texts. lichess_report supplies a filled report, and report_cards
 * and label_texts collect what the view shows. The view is rendered again after each change of
 * state. QCoreApplication::processEvents is called where new cards or scroll bars only settle on a
 * later turn of the event loop. The interaction tests work the other way round: signals and clicks
 * reach runtime.app(), which wait_until polls.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "ui/report_dashboard_view.h"

#include <fmt/format.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/player_report_view.h"
#include "ui/runtime.h"
#include "views/player_report_texts.h"

namespace corvane {
namespace {

using testing::wait_until;

// A six-month report whose totals add up (150 + 118 + 20 = 288). 150 of 288 is 52.08%, the 52.1%
// the first test looks for, and the streaks -3 and 9 are expected to show as L3 and W9.
PlayerReport lichess_report() {
    PlayerReport r;
    r.source = "Lichess";
    r.period_start = "2023.12.02";
    r.period_end = "2024.05.30";
    r.best_opening = "Sicilian Defense: Najdorf Variation (71% Win)";
    r.worst_opening = "French Defense: Advance Variation (22% Win)";
    r.notes = {"Your Sicilian Defense: Najdorf Variation is deadly!",
               "Struggling against French Defense: Advance Variation."};
    r.advice = "Practice your Endgame skills.";
    for (const char* month : {"2023.12", "2024.01", "2024.02", "2024.03", "2024.04", "2024.05"})
        r.monthly.push_back({month, 24, 58.3f, 41.7f, 24});
    // Month 2024.02 gets no white games, so the dashboard has an empty month to show; the first
    // test expects the labels 02/24, 0g and 0.0%.
    r.monthly[2].white_games = 0;
    r.monthly[2].white_win_pct = 0;
    r.wins = 150;
    r.losses = 118;
    r.draws = 20;
    r.games = 288;
    r.current_streak = -3;
    r.best_streak = 9;
    r.avg_opponent_rating = 1874;
    r.estimated_tpr = 1918;
    r.blitz_wins = 120;
    r.blitz_losses = 96;
    r.blitz_draws = 14;
    return r;
}

// The report cards under `root` (found by name: the card class has no meta-object of its own).
QList<ui::PlayerReportView*> report_cards(QWidget* root) {
    // The static_cast relies on every QFrame named player_report being a PlayerReportView.
    QList<ui::PlayerReportView*> cards;
    for (auto* frame : root->findChildren<QFrame*>(QStringLiteral("player_report")))
        cards << static_cast<ui::PlayerReportView*>(frame);
    return cards;
}

QStringList label_texts(QWidget* root) {
    QStringList texts;
    for (auto* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root) && !label->text().isEmpty()) texts << label->text();
    return texts;
}

// The first render has only the form open, so there are no cards and the status label mirrors
// report_status. The empty Chess.com report is rendered before the Lichess one, which checks that
// card order does not follow arrival order.
TEST(ReportDashboard, ShowsTheFormAloneThenOneCardPerReportLichessFirst) {
    testing::TempHome home;
    testing::qt_application();
    App app = testing::boot_state_app();
    app.report.report_open = true;
    app.report.report_lichess_id = "DrNykterstein";
    ui::Runtime runtime(app);
    ui::ReportDashboardView view(runtime);
    QWidget* root = view.widget();
    // The scroll checks at the end treat this 1010x680 size as the default window.
    root->resize(1010, 680);
    root->show();
    view.render(app);

    EXPECT_TRUE(report_cards(root).isEmpty());
    auto* status = root->findChild<QLabel*>(QStringLiteral("report_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QString::fromStdString(app.report.report_status));
    auto inputs = root->findChildren<QLineEdit*>();
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs[0]->text(), QStringLiteral("DrNykterstein"));

    // A report with only its source set; the expected texts show its period as Unknown and a
    // no-date-data message in place of the chart.
    PlayerReport empty;
    empty.source = "Chess.com";
    app.report.chesscom_report = empty;
    view.render(app);
    app.report.lichess_report = lichess_report();
    // report_busy makes the analyzing label show beside the finished cards.
    app.report.report_busy = true;
    view.render(app);
    QCoreApplication::processEvents();  // new cards are shown in a later turn
    const auto cards = report_cards(root);
    ASSERT_EQ(cards.size(), 2);
    // Cards are told apart by their on-screen y position, because findChildren order need not
    // match layout order.
    ui::PlayerReportView* first = cards[0]->y() < cards[1]->y() ? cards[0] : cards[1];
    EXPECT_EQ(first->report().source, "Lichess");

    const QStringList texts = label_texts(root);
    // Stored dates use dots but are expected with dashes, and 1918 is estimated_tpr.
    for (const char* expected : {"🏆 Lichess Performance Report", "📅 Period: 2023-12-02 to 2024-05-30",
                                 "🏆 Chess.com Performance Report", "📅 Period: Unknown", "L3", "W9", "52.1%", "0.0%",
                                 "1918", "No date data available to plot graph.", "02/24", "0g", "⏳ Analyzing Data..."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;

    // An unchanged report keeps its card; a changed one gets a new card.
    view.render(app);
    EXPECT_EQ(report_cards(root).size(), 2);
    // Dropping the Chess.com report removes exactly its card and keeps the other.
    app.report.chesscom_report.reset();
    view.render(app);
    ASSERT_EQ(report_cards(root).size(), 1);

    // The report fits the default window's width: the dashboard scrolls only down.
    QCoreApplication::processEvents();
    // The view's root widget is itself the QScrollArea, so this cast fails if the view is ever
    // wrapped in another widget.
    auto* scroll = qobject_cast<QScrollArea*>(root);
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
}

// Long spans of months stay inside the window: the chart scrolls sideways in
// its own strip, the dashboard never does, and every month is drawn.
TEST(ReportDashboard, TheMonthlyChartFitsTheWindowForAnySpan) {
    testing::TempHome home;
    testing::qt_application();
    // The spans are 24 and 123 months. With 123 months the generated months run from 2010.01 to
    // 2020.03 (i = 122 gives year 2010 + 10 and month 2 + 1).
    for (const int span : {24, 123}) {
        App app = testing::boot_state_app();
        app.report.report_open = true;
        PlayerReport report = lichess_report();
        report.monthly.clear();
        for (int i = 0; i < span; ++i)
            report.monthly.push_back({fmt::format("{}.{:02}", 2010 + i / 12, i % 12 + 1), 10, 60.0f, 40.0f, 10});
        app.report.lichess_report = report;
        ui::Runtime runtime(app);
        ui::ReportDashboardView view(runtime);
        QWidget* root = view.widget();
        root->resize(1010, 680);
        root->show();
        view.render(app);
        QCoreApplication::processEvents();

        auto* scroll = qobject_cast<QScrollArea*>(root);
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << span;
        QPushButton* close = nullptr;
        for (auto* button : root->findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8("❌ Close Dashboard")) close = button;
        ASSERT_NE(close, nullptr);
        // The close button's right edge, mapped into viewport coordinates, must stay within the
        // viewport, so a wide chart cannot push the dashboard past the window.
        const QPoint right_edge = close->mapTo(scroll->viewport(), QPoint(close->width(), 0));
        EXPECT_LE(right_edge.x(), scroll->viewport()->width()) << span;

        auto* strip = root->findChild<QScrollArea*>(QStringLiteral("report_monthly_strip"));
        ASSERT_NE(strip, nullptr);
        EXPECT_LE(strip->width(), scroll->viewport()->width()) << span;
        // A maximum above zero means the bars are wider than their strip, even at 24 months, so
        // the strip scrolls sideways.
        EXPECT_GT(strip->horizontalScrollBar()->maximum(), 0) << span;
        auto* bars = strip->findChild<QWidget*>(QStringLiteral("report_monthly_bars"));
        ASSERT_NE(bars, nullptr);
        // The bars are at least their size hint wide, so every month gets its full width instead
        // of being squeezed.
        EXPECT_GE(bars->width(), bars->sizeHint().width()) << span << " months are laid out, not squeezed";
        const QStringList texts = label_texts(bars);
        EXPECT_TRUE(texts.contains(QStringLiteral("01/10"))) << span;
        // The last label goes through report_month_label, so the check follows the view's own
        // month formatting.
        EXPECT_TRUE(texts.contains(QString::fromStdString(report_month_label(report.monthly.back().month)))) << span;
    }
}

// Edits and clicks reach the state through the runtime asynchronously, so each effect is awaited
// with wait_until.
TEST(ReportDashboard, TypingAndButtonsReachTheState) {
    testing::TempHome home;
    testing::qt_application();
    App app = testing::boot_state_app();
    app.report.report_open = true;
    ui::Runtime runtime(app);
    ui::ReportDashboardView view(runtime);
    view.widget()->show();
    view.render(runtime.app());

    auto inputs = view.widget()->findChildren<QLineEdit*>();
    ASSERT_EQ(inputs.size(), 2);
    // The signal is emitted directly because QLineEdit::setText does not emit textEdited, which is
    // sent only for user edits.
    emit inputs[1]->textEdited(QStringLiteral("hikaru"));
    EXPECT_TRUE(wait_until([&] { return runtime.app().report.report_chesscom_id == "hikaru"; }));

    QPushButton* close = nullptr;
    for (auto* button : view.widget()->findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("Close Dashboard"))) close = button;
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_TRUE(wait_until([&] { return !runtime.app().report.report_open; }));
}

// The cancel button is visible while an analysis runs. Clicking it clears report_busy and sets the
// cancelled status, and it hides again once the view is rendered with that state.
TEST(ReportDashboard, CancelShowsOnlyWhileAnalysingAndStopsTheAnalysis) {
    testing::TempHome home;
    testing::qt_application();
    App app = testing::boot_state_app();
    app.report.report_open = true;
    app.report.report_busy = true;
    app.report.report_lichess_pending = true;
    ui::Runtime runtime(app);
    ui::ReportDashboardView view(runtime);
    view.widget()->show();
    view.render(runtime.app());
    auto* cancel = view.widget()->findChild<QPushButton*>(QStringLiteral("report_cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible());
    cancel->click();
    EXPECT_TRUE(wait_until([&] { return !runtime.app().report.report_busy; }));
    EXPECT_EQ(runtime.app().report.report_status, "Analysis cancelled.");
    // No on_refreshed hook is set here, so the view only reflects the cancelled state after this
    // explicit render.
    view.render(runtime.app());
    EXPECT_FALSE(cancel->isVisible());
}

}  // namespace
}  // namespace corvane
