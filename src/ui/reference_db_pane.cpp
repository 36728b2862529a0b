#include "ui/reference_db_pane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/flow_layout.h"
#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"
#include "views/reference_panes.h"

namespace corvane::ui {
namespace {

constexpr Rgba kReferenceOpeningBlue{0.1f, 0.5f, 0.8f, 1.0f};
constexpr Rgba kHistoryBlue{0.12f, 0.42f, 0.82f, 1.0f};
constexpr Rgba kWhiteText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kMoveWidth = 70;
constexpr int kGamesWidth = 65;
constexpr int kListLeastHeight = 60;

// A list asks for no more than its least height, so the pane shares out
// the room that is left between the lists and scrolls as a whole only when
// even that much is missing.
class ListScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), minimumHeight()}; }
};

QScrollArea* reference_scroll_area(QScrollArea* scroll, QWidget* page, const char* name) {
    vertical_scroll(scroll)->setObjectName(QLatin1String(name));
    scroll->setWidget(page);
    return scroll;
}

// Removes the rows of `column` (a click on one of them may still be on the
// stack, so they go later), keeping `keep`.
void clear_rows(QVBoxLayout* column, QWidget* keep) {
    for (int i = column->count() - 1; i >= 0; --i) {
        QLayoutItem* item = column->itemAt(i);
        QWidget* row = item->widget();
        if (row == keep) continue;
        column->takeAt(i);
        if (row) {
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
}

// A segment of a result bar: as wide as its share asks, but never narrower
// than its text, and giving up width down to that when the row is short.
class BarSegment : public QLabel {
public:
    BarSegment(const QString& text, int preferred, QWidget* parent) : QLabel(text, parent), preferred_(preferred) {}
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {std::max(preferred_, text.width()), text.height()};
    }
    QSize minimumSizeHint() const override { return QLabel::sizeHint(); }

private:
    int preferred_;
};

bool same_rows(const std::vector<ReferenceMoveRow>& a, const std::vector<ReferenceMoveRow>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].san != b[i].san || a[i].games != b[i].games || a[i].results_text != b[i].results_text) return false;
    return true;
}

}  // namespace

// The pane scrolls as a whole when the panel is too low for it; its texts
// wrap and the explorer toggle moves under the column names when the panel
// is too narrow for one header row.
ReferenceDbPane::ReferenceDbPane(MessageSink send) : send_(std::move(send)) {
    auto* page = new QWidget;
    root_ = reference_scroll_area(new QScrollArea, page, "reference_db_pane");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(14);

    opening_ = wrapped_label(page, {}, 15, kReferenceOpeningBlue);
    opening_->setObjectName(QStringLiteral("reference_opening"));
    set_bold(opening_);
    column->addWidget(opening_);

    auto* header = new FlowLayout(nullptr, 10);
    auto* names = new QWidget(page);
    auto* names_row = new QHBoxLayout(names);
    names_row->setContentsMargins(0, 0, 0, 0);
    names_row->setSpacing(10);
    QLabel* move = plain_label(names, QStringLiteral("Move"), 13);
    move->setFixedWidth(kMoveWidth);
    QLabel* games = plain_label(names, QStringLiteral("Games"), 13);
    games->setFixedWidth(kGamesWidth);
    names_row->addWidget(move);
    names_row->addWidget(games);
    names_row->addWidget(plain_label(names, QStringLiteral("Win-Draw-Loss"), 13));
    header->addWidget(names);
    explorer_toggle_ = new QPushButton(page);
    explorer_toggle_->setObjectName(QStringLiteral("explorer_toggle"));
    set_text_size(explorer_toggle_, 12);
    set_padding(explorer_toggle_, 5, 12);
    QObject::connect(explorer_toggle_, &QPushButton::clicked, root_, [this] { send_(msg::ToggleExplorer{}); });
    header->addWidget(explorer_toggle_);
    header->setAlignment(explorer_toggle_, Qt::AlignRight);
    column->addLayout(header);

    moves_page_ = new QWidget;
    auto* moves_outer = new QVBoxLayout(moves_page_);
    moves_outer->setContentsMargins(0, 0, 0, 0);
    moves_column_ = new QVBoxLayout;
    moves_column_->setSpacing(3);
    no_moves_ = plain_label(moves_page_, QStringLiteral("No evaluations loaded in active context."), 13, grey(0.5f));
    no_moves_->setObjectName(QStringLiteral("no_move_rows"));
    no_moves_->setWordWrap(true);
    moves_column_->addWidget(no_moves_);
    moves_outer->addLayout(moves_column_);
    moves_outer->addStretch(1);
    moves_scroll_ = reference_scroll_area(new ListScroll(page), moves_page_, "reference_moves");
    column->addWidget(moves_scroll_, 2);

    QLabel* history =
        plain_label(page, QStringLiteral("Historical Match Database (Click to Analyze):"), 14, kHistoryBlue);
    history->setWordWrap(true);
    column->addWidget(history);

    lines_page_ = new QWidget;
    auto* lines_outer = new QVBoxLayout(lines_page_);
    lines_outer->setContentsMargins(0, 0, 0, 0);
    lines_column_ = new QVBoxLayout;
    lines_column_->setSpacing(5);
    no_lines_ = plain_label(lines_page_, QStringLiteral("No matches tracked in active memory buffers."), 12);
    no_lines_->setObjectName(QStringLiteral("no_game_lines"));
    no_lines_->setWordWrap(true);
    lines_column_->addWidget(no_lines_);
    lines_outer->addLayout(lines_column_);
    lines_outer->addStretch(1);
    lines_scroll_ = reference_scroll_area(new ListScroll(page), lines_page_, "reference_games");
    column->addWidget(lines_scroll_, 3);
    // The lists keep room for a row or their empty text before the pane scrolls.
    moves_scroll_->setMinimumHeight(kListLeastHeight);
    lines_scroll_->setMinimumHeight(kListLeastHeight);
}

// The widgets belong to the pane column once installed.
ReferenceDbPane::~ReferenceDbPane() = default;

QWidget* ReferenceDbPane::widget() { return root_; }

// A button with the move, its game count and its result bar; a click plays
// the move.
QWidget* ReferenceDbPane::move_row(const ReferenceMoveRow& data, std::size_t index) {
    auto* button = new QPushButton(moves_page_);
    button->setObjectName(QStringLiteral("reference_move_%1").arg(index));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(10, 6, 10, 6);  // the button's padding
    row->setSpacing(10);
    QLabel* san = plain_label(button, qtext(data.san), 14);
    san->setFixedWidth(kMoveWidth);
    QLabel* games = plain_label(button, QString::number(data.games), 13, grey(0.4f));
    games->setFixedWidth(kGamesWidth);
    row->addWidget(san);
    row->addWidget(games);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    for (const ResultSegment& segment : result_bar(result_shares(data.results_text))) {
        auto* part = new BarSegment(qtext(segment.text), int(std::lround(segment.width)), button);
        part->setTextFormat(Qt::PlainText);
        set_text_size(part, 10);
        set_text_colour(part, kWhiteText);
        part->setAlignment(Qt::AlignCenter);
        set_style(part, segment.style);
        set_padding(part, 2, 4);
        part->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        part->setMaximumWidth(part->sizeHint().width());
        bar->addWidget(part);
    }
    row->addLayout(bar);
    row->addStretch(1);
    for (QLabel* label : button->findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setMinimumHeight(row->sizeHint().height());
    QObject::connect(button, &QPushButton::clicked, root_, [this, san = data.san] { send_(msg::PlayUciMove{san}); });
    return button;
}

// A link around a card with the game's line; a click opens the game.
QWidget* ReferenceDbPane::game_line(const ReferenceGameLine& game, std::size_t position) {
    auto* button = new QPushButton(lines_page_);
    button->setObjectName(QStringLiteral("reference_game_%1").arg(position));
    set_style(button, ButtonStyleId::Link);
    auto* outer = new QVBoxLayout(button);
    outer->setContentsMargins(10, 5, 10, 5);
    auto* card = new QFrame(button);
    set_style(card, ContainerStyleId::PlainCard);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addWidget(plain_label(card, QStringLiteral("🏆"), 12));
    QLabel* line = plain_label(card, qtext(game.text), 13);
    line->setWordWrap(true);
    row->addWidget(line, 1);
    outer->addWidget(card);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setMinimumHeight(outer->sizeHint().height());
    const Message message = game_line_message(game);
    QObject::connect(button, &QPushButton::clicked, root_, [this, message] { send_(message); });
    return button;
}

void ReferenceDbPane::render_move_rows(const App& app) {
    if (rows_built_ && same_rows(app.reference.reference_move_rows, shown_rows_)) return;
    rows_built_ = true;
    shown_rows_ = app.reference.reference_move_rows;
    clear_rows(moves_column_, no_moves_);
    for (std::size_t i = 0; i < shown_rows_.size(); ++i) moves_column_->addWidget(move_row(shown_rows_[i], i));
    sync_visible(no_moves_, shown_rows_.empty());
}

void ReferenceDbPane::render_game_lines(const App& app) {
    if (lines_built_ && app.reference.reference_game_lines == shown_lines_) return;
    lines_built_ = true;
    shown_lines_ = app.reference.reference_game_lines;
    clear_rows(lines_column_, no_lines_);
    for (std::size_t i = 0; i < shown_lines_.size(); ++i) lines_column_->addWidget(game_line(shown_lines_[i], i));
    sync_visible(no_lines_, shown_lines_.empty());
}

void ReferenceDbPane::render(const App& app) {
    sync_visible(opening_, shows_reference_opening(app));
    sync_text(opening_, qtext("📖 " + app.openings.opening_name_text));
    sync_text(explorer_toggle_, qtext(mega_database_text(app.explorer.explorer_shown, app.env().now())));
    sync_text(no_moves_, qtext(no_move_rows_text(app)));
    render_move_rows(app);
    render_game_lines(app);
}

}  // namespace corvane::ui
