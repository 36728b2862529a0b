/*
 * Builds the player report dashboard as a tree of newly allocated Qt widgets, all from one
 * PlayerReport and a ThemePalette. Helpers in the anonymous namespace make styled card frames,
 * zero-margin rows and value labels. left_column and right_column assemble the statistics sections
 * and monthly_chart builds the per-month bar chart. The PlayerReportView constructor stacks a
 * header, a ColumnsRow holding both columns, and the chart. Widgets are created without a parent
 * and are reparented once their layout is installed on a widget, and ColumnsRow switches between
 * side-by-side and stacked columns on each resize.
 */
#include "ui/player_report_view.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <fmt/format.h>

#include "theme/theme_styles.h"
#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"

namespace corvane::ui {

namespace {

// Creates the label without a parent; it is reparented when added to a layout. The default size 18
// is for section headings, and cards pass 16.
QLabel* heading(const std::string& text, int size = 18) { return plain_label(nullptr, qtext(text), size); }

// Returns the frame and hands its vertical layout back through column so the caller can fill it;
// pad_v applies to the top and bottom, pad_h to the left and right. column must point at a valid
// pointer, and every caller passes the address of a local.
QFrame* report_card(ContainerStyleId style, int pad_v, int pad_h, int spacing, QBoxLayout** column) {
    auto* frame = new QFrame;
    set_style(frame, style);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(pad_h, pad_v, pad_h, pad_v);
    layout->setSpacing(spacing);
    *column = layout;
    return frame;
}

// Zero margins let nested rows line up with the inner edge of the card or column that holds them.
QHBoxLayout* row(int spacing) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A fixed 12 x 12 swatch whose colour comes only from the container style; the legend passes the
// same styles as the chart bars so they match.
QWidget* colour_square(ContainerStyleId style) {
    auto* square = new QFrame;
    set_style(square, style);
    square->setFixedSize(12, 12);
    return square;
}

std::string count_text(std::uint64_t n) { return std::to_string(n); }

// Each phase is a wins/losses pair, shown by report_row as "NW" and "NL".
QWidget* phase_card(const std::string& title, std::uint64_t open_w, std::uint64_t open_l, std::uint64_t mid_w,
                    std::uint64_t mid_l, std::uint64_t end_w, std::uint64_t end_l) {
    QBoxLayout* column = nullptr;
    QFrame* frame = report_card(ContainerStyleId::PanelCard, 10, 15, 6, &column);
    column->addWidget(heading(title, 16));
    column->addWidget(report_row("Open", open_w, open_l));
    column->addWidget(report_row("Mid", mid_w, mid_l));
    column->addWidget(report_row("End", end_w, end_l));
    // Keeps the rows at the top when the card is made taller than its content, for example beside
    // a taller card in two_cards.
    column->addStretch(1);
    return frame;
}

QWidget* opening_card(const std::string& title, const std::string& opening, const std::string& note) {
    QBoxLayout* column = nullptr;
    QFrame* frame = report_card(ContainerStyleId::PanelCard, 10, 15, 6, &column);
    column->addWidget(heading(title, 16));
    column->addWidget(wrapped_label(nullptr, qtext(opening), 14));
    QLabel* hint = wrapped_label(nullptr, qtext(note), 12);
    // The note is smaller and muted so it reads as a hint under the opening name.
    set_style(hint, TextColour::Muted);
    column->addWidget(hint);
    column->addStretch(1);
    return frame;
}

// Equal stretch factors of 1 give each card half of the row's spare width.
QWidget* two_cards(QWidget* left, QWidget* right) {
    auto* holder = new QWidget;
    auto* layout = row(15);
    holder->setLayout(layout);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return holder;
}

QWidget* left_column(const PlayerReport& r, const ThemePalette& palette) {
    auto* column_widget = new QWidget;
    auto* column = new QVBoxLayout(column_widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);

    column->addWidget(heading("📈 General Performance"));
    auto* general = row(10);
    // Win % takes both its text and its colour from report_win_rate, while the counts beside it
    // use fixed colours.
    const ReportValue rate = report_win_rate(r);
    general->addWidget(labelled_value("Games", count_text(r.games), ReportValueColour::Neutral, palette));
    general->addWidget(labelled_value("Wins", count_text(r.wins), ReportValueColour::Good, palette));
    general->addWidget(labelled_value("Losses", count_text(r.losses), ReportValueColour::Bad, palette));
    general->addWidget(labelled_value("Draws", count_text(r.draws), ReportValueColour::Neutral, palette));
    general->addWidget(labelled_value("Win %", rate.text, rate.colour, palette));
    // The trailing stretch packs the values to the left instead of spreading them across the row.
    general->addStretch(1);
    column->addLayout(general);

    column->addSpacing(5);
    column->addWidget(heading("⏱ Time Controls Form", 16));
    auto* controls = row(10);
    controls->addWidget(stat_card("⚡ Blitz", r.blitz_wins, r.blitz_losses, r.blitz_draws, palette));
    controls->addWidget(stat_card("⏱ Rapid", r.rapid_wins, r.rapid_losses, r.rapid_draws, palette));
    controls->addWidget(stat_card("🚀 Bullet", r.bullet_wins, r.bullet_losses, r.bullet_draws, palette));
    controls->addStretch(1);
    column->addLayout(controls);

    column->addSpacing(5);
    column->addWidget(heading("♟️ Color & Form", 16));
    auto* form = row(10);
    // Builds a SoftPanel card with a title over one row of the given widgets. The widgets are made
    // before the call and are reparented when the row joins the frame's layout.
    auto small_card = [](const std::string& title, std::initializer_list<QWidget*> values) {
        QBoxLayout* inner = nullptr;
        QFrame* frame = report_card(ContainerStyleId::SoftPanel, 10, 15, 4, &inner);
        inner->addWidget(plain_label(nullptr, qtext(title), 15));
        auto* line = row(8);
        for (QWidget* value : values) line->addWidget(value);
        inner->addLayout(line);
        return frame;
    };
    form->addWidget(
        small_card("⚪ White", {labelled_value("W", count_text(r.white_wins), ReportValueColour::Good, palette),
                               labelled_value("L", count_text(r.white_losses), ReportValueColour::Bad, palette)}));
    form->addWidget(
        small_card("⚫ Black", {labelled_value("W", count_text(r.black_wins), ReportValueColour::Good, palette),
                               labelled_value("L", count_text(r.black_losses), ReportValueColour::Bad, palette)}));
    // The streak colours come from the streak helpers rather than fixed values, unlike the win and
    // loss counts.
    const ReportValue current = report_current_streak(r.current_streak);
    const ReportValue best = report_best_streak(r.best_streak);
    form->addWidget(small_card("🔥 Streaks", {labelled_value("Curr", current.text, current.colour, palette),
                                             labelled_value("Max", best.text, best.colour, palette)}));
    form->addStretch(1);
    column->addLayout(form);
    column->addStretch(1);
    return column_widget;
}

QWidget* right_column(const PlayerReport& r, const ThemePalette& palette) {
    auto* column_widget = new QWidget;
    auto* column = new QVBoxLayout(column_widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);

    column->addWidget(heading("🧠 Deep Phase Analysis"));

    // The overall card is built first and then paired with the rating card in one two_cards row.
    QWidget* overall = phase_card("⏱ Overall Phases", r.opening_wins, r.opening_losses, r.middlegame_wins,
                                  r.middlegame_losses, r.endgame_wins, r.endgame_losses);
    QBoxLayout* rating_column = nullptr;
    // Built by hand rather than with phase_card because it mixes a report_row with a row of rating
    // values.
    QFrame* rating = report_card(ContainerStyleId::PanelCard, 10, 15, 6, &rating_column);
    rating_column->addWidget(heading("🥊 Opponent & Rating", 16));
    rating_column->addWidget(report_row("vs High", r.vs_higher_wins, r.vs_higher_losses));
    auto* ratings = row(8);
    ratings->addWidget(
        labelled_value("Opp ELO", count_text(r.avg_opponent_rating), ReportValueColour::Neutral, palette));
    ratings->addWidget(labelled_value("Est TPR", count_text(r.estimated_tpr), ReportValueColour::Highlight, palette));
    ratings->addStretch(1);
    rating_column->addLayout(ratings);
    column->addWidget(two_cards(overall, rating));

    column->addWidget(
        two_cards(phase_card("⚪ White Phases", r.white_opening_wins, r.white_opening_losses, r.white_middlegame_wins,
                             r.white_middlegame_losses, r.white_endgame_wins, r.white_endgame_losses),
                  phase_card("⚫ Black Phases", r.black_opening_wins, r.black_opening_losses, r.black_middlegame_wins,
                             r.black_middlegame_losses, r.black_endgame_wins, r.black_endgame_losses)));

    // Both opening cards carry fixed notes; only the opening names come from the report.
    column->addWidget(two_cards(
        opening_card("🌟 Best Opening", r.best_opening, "Recommendation: Play this more often!"),
        opening_card("⚠️ Needs Improvement", r.worst_opening, "Action: Review lines or switch defense.")));

    QBoxLayout* coach_column = nullptr;
    // The coach card uses BlueCard and wider padding (20) than the other cards (10 and 15).
    QFrame* coach = report_card(ContainerStyleId::BlueCard, 20, 20, 10, &coach_column);
    coach_column->addWidget(heading("💡 Master Coach Advice:", 16));
    // One bullet row per note; with no notes the card holds only the heading and the overall
    // assessment.
    for (const std::string& note : r.notes) {
        auto* line = row(8);
        // AlignTop keeps the bullet on the first line when the note wraps, and stretch 1 gives the
        // wrapping text all the spare width.
        line->addWidget(plain_label(nullptr, QStringLiteral("🔹"), 14), 0, Qt::AlignTop);
        line->addWidget(wrapped_label(nullptr, qtext(note), 14), 1);
        coach_column->addLayout(line);
    }
    coach_column->addSpacing(8);
    coach_column->addWidget(wrapped_label(nullptr, qtext(fmt::format("🧠 Overall Assessment: {}", r.advice)), 15));
    column->addWidget(coach);
    column->addStretch(1);
    return column_widget;
}

// The report's two columns side by side, or one above the other when the
// window is too narrow for both: the dashboard then scrolls down, never sideways.
class ColumnsRow : public QWidget {
public:
    // Stretch 1 on both columns splits the free space evenly in either direction.
    ColumnsRow(QWidget* left, QWidget* right)
        : left_(left), right_(right), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(30);
        layout_->addWidget(left, 1);
        layout_->addWidget(right, 1);
    }

    // As narrow as the wider column; as high as the current arrangement needs.
    [[nodiscard]] QSize minimumSizeHint() const override {
        // The width is the wider column's minimum, so the stacked layout can always fit. The
        // height comes from the current arrangement and is larger when stacked.
        return {std::max(left_->minimumSizeHint().width(), right_->minimumSizeHint().width()),
                layout_->minimumSize().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Stacking threshold: both minimum widths plus the 30 px spacing. Example: minimums of 400
        // and 500 stack the columns below 930 px.
        const int both = left_->minimumSizeHint().width() + right_->minimumSizeHint().width() + layout_->spacing();
        const auto direction = width() < both ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        // The direction is set only when it differs, so an ordinary resize does not start another
        // relayout.
        if (layout_->direction() != direction) layout_->setDirection(direction);
        QWidget::resizeEvent(event);
    }

private:
    QWidget* left_;
    QWidget* right_;
    QBoxLayout* layout_;
};

QWidget* bar_column(float percent, std::uint64_t games, ContainerStyleId colour) {
    // report_month_bar supplies the percent text, the games text and the bar height in pixels.
    const MonthBar bar = report_month_bar(percent, games);
    auto* column_widget = new QWidget;
    auto* column = new QVBoxLayout(column_widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    // The leading stretch pushes label, bar and count to the bottom, so bars of different heights
    // share a baseline.
    column->addStretch(1);
    column->addWidget(plain_label(nullptr, qtext(bar.percent), 10), 0, Qt::AlignHCenter);
    auto* block = new QFrame;
    set_style(block, colour);
    // The width is fixed at 20 and only the height carries the value.
    block->setFixedSize(20, bar.height);
    column->addWidget(block, 0, Qt::AlignHCenter);
    column->addWidget(plain_label(nullptr, qtext(bar.games), 10), 0, Qt::AlignHCenter);
    return column_widget;
}

QWidget* monthly_chart(const PlayerReport& r) {
    auto* chart_widget = new QWidget;
    auto* column = new QVBoxLayout(chart_widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(heading("📊 Monthly Win Rate Trend"));

    auto* legend = row(6);
    legend->addWidget(colour_square(ContainerStyleId::LightBlueChip));
    legend->addWidget(plain_label(nullptr, QStringLiteral(" White Win %"), 12));
    legend->addSpacing(10);
    legend->addWidget(colour_square(ContainerStyleId::PurpleChip));
    legend->addWidget(plain_label(nullptr, QStringLiteral(" Black Win %"), 12));
    legend->addWidget(plain_label(nullptr, QStringLiteral(" (g = Games Played)"), 11));
    legend->addStretch(1);
    column->addLayout(legend);

    // With no months the legend still shows, followed by the message, and the scroll strip is
    // never built.
    if (r.monthly.empty()) {
        column->addWidget(plain_label(nullptr, QStringLiteral("No date data available to plot graph."), 14));
        return chart_widget;
    }
    // Any number of months fits the card's width: the bars scroll sideways in
    // a strip of their own instead of widening the dashboard.
    auto* strip = new QScrollArea;
    strip->setObjectName(QStringLiteral("report_monthly_strip"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // An Ignored width means the strip never asks for its content's width; the Fixed height keeps
    // the height set below.
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* strip_content = new QWidget;
    strip_content->setObjectName(QStringLiteral("report_monthly_bars"));
    auto* months = row(14);
    strip_content->setLayout(months);
    for (const MonthlyTrend& month : r.monthly) {
        auto* group = new QVBoxLayout;
        group->setSpacing(4);
        auto* bars_holder = new QWidget;
        // Every month group gets the same 140 px height, so bar heights compare across months.
        bars_holder->setFixedHeight(140);
        auto* bars = row(6);
        bars_holder->setLayout(bars);
        bars->addWidget(bar_column(month.white_win_pct, month.white_games, ContainerStyleId::LightBlueChip));
        bars->addWidget(bar_column(month.black_win_pct, month.black_games, ContainerStyleId::PurpleChip));
        group->addWidget(bars_holder);
        group->addWidget(plain_label(nullptr, qtext(report_month_label(month.month)), 12), 0, Qt::AlignHCenter);
        months->addLayout(group);
    }
    // The stretch keeps the months packed to the left when they need less than the strip's width.
    months->addStretch(1);
    strip->setWidget(strip_content);
    // The strip's height is the content's height plus the horizontal scroll bar's, so a visible
    // scroll bar does not cover the bars, and vertical scrolling stays off.
    const int scroll_bar = strip->horizontalScrollBar()->sizeHint().height();
    strip->setFixedHeight(strip_content->sizeHint().height() + scroll_bar);
    column->addWidget(strip);
    return chart_widget;
}

}  // namespace

// Muted 12 px caption over a 16 px value whose colour report_value_rgba picks from the palette;
// the 5/10 margins space neighbouring values in a row.
QWidget* labelled_value(const std::string& label, const std::string& value, ReportValueColour colour,
                        const ThemePalette& palette) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(5, 10, 5, 10);
    column->setSpacing(4);
    QLabel* caption = plain_label(nullptr, qtext(label), 12);
    set_style(caption, TextColour::Muted);
    QLabel* shown = plain_label(nullptr, qtext(value), 16);
    set_text_colour(shown, report_value_rgba(colour, palette));
    column->addWidget(caption);
    column->addWidget(shown);
    return holder;
}

// The same SoftPanel card as small_card in left_column, with three fixed W, L and D values.
QWidget* stat_card(const std::string& title, std::uint64_t wins, std::uint64_t losses, std::uint64_t draws,
                   const ThemePalette& palette) {
    QBoxLayout* column = nullptr;
    QFrame* frame = report_card(ContainerStyleId::SoftPanel, 10, 15, 4, &column);
    column->addWidget(plain_label(nullptr, qtext(title), 15));
    auto* values = row(8);
    values->addWidget(labelled_value("W", std::to_string(wins), ReportValueColour::Good, palette));
    values->addWidget(labelled_value("L", std::to_string(losses), ReportValueColour::Bad, palette));
    values->addWidget(labelled_value("D", std::to_string(draws), ReportValueColour::Neutral, palette));
    column->addLayout(values);
    return frame;
}

// The label sits on the left, and the stretch pushes the green W and red L counts to the right
// edge.
QWidget* report_row(const std::string& label, std::uint64_t wins, std::uint64_t losses) {
    auto* holder = new QWidget;
    auto* line = row(10);
    holder->setLayout(line);
    line->addWidget(plain_label(nullptr, qtext(label), 14));
    line->addStretch(1);
    QLabel* won = plain_label(nullptr, qtext(fmt::format("{}W", wins)), 14);
    set_style(won, TextColour::Green);
    QLabel* lost = plain_label(nullptr, qtext(fmt::format("{}L", losses)), 14);
    set_style(lost, TextColour::Red);
    line->addWidget(won);
    line->addWidget(lost);
    return holder;
}

PlayerReportView::PlayerReportView(const PlayerReport& report, const ThemePalette& palette, QWidget* parent)
    : QFrame(parent), report_(report), dark_(is_dark_theme(palette)) {
    setObjectName(QStringLiteral("player_report"));
    set_style(this, ContainerStyleId::ShadowCard);
    // The shadow is taken from this palette's ShadowCard style, alongside the style set on the
    // frame.
    set_shadow(this, container_style(ContainerStyleId::ShadowCard, palette).shadow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(20);

    auto* header = new QVBoxLayout;
    header->setSpacing(5);
    header->addWidget(plain_label(nullptr, qtext(report_title(report)), 24));
    header->addWidget(plain_label(nullptr, qtext(report_period_text(report)), 14));
    column->addLayout(header);

    // Both columns are fully built before ColumnsRow, whose layout then reparents them.
    column->addWidget(new ColumnsRow(left_column(report, palette), right_column(report, palette)));

    // The chart sits below both columns and spans the card's full width.
    column->addWidget(monthly_chart(report));
}

}  // namespace corvane::ui
