#include "ui/game_browser_pane.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "theme/theme_palette.h"
#include "ui/flow_layout.h"
#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"

namespace corvane::ui {

namespace {

enum Column { Number, Date, White, Result, Black, Eco, ColumnCount };

constexpr int kNumberWidth = 35;  // at least; wider when the numbers need it
constexpr int kResultWidth = 65;
constexpr int kBadgeWidth = 60;
constexpr int kRowHeight = 30;
constexpr int kLeastRows = 2;
// Shares of the width left after the fixed columns: date, White, Black, code.
constexpr std::array<int, ColumnCount> kParts{0, 2, 4, 0, 4, 1};

QFont pixel_font(int size) {
    QFont font;
    font.setPixelSize(size);
    return font;
}

// The number column holds the widest number a library can have ("3000."),
// with the cell's padding, so no number is cut.
int number_width() {
    static const int width =
        std::max(kNumberWidth, QFontMetrics(pixel_font(12)).horizontalAdvance(QStringLiteral("88888.")) + 2 * 4 + 2);
    return width;
}

// The file name's line: a name too long for the panel is shortened in the
// middle, keeping its start and its extension, instead of running past the
// edge. The text itself stays whole.
class FileNameLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QString::fromUtf8("📂 …")), QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()), foregroundRole());
    }
};

// The palette does not change the badges and the header box.
BoxStyle fixed_box(ContainerStyleId id) { return container_style(id, board_theme_palette(BoardTheme::Blue)); }

// The result is centred, every other column starts at the left.
int alignment(int column) {
    return (column == Result ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignVCenter)).toInt();
}

QString css_colour(Rgba colour) { return to_qcolor(colour).name(QColor::HexArgb); }

}  // namespace

// The listed games as table rows; reset as a whole when the library or the
// search changes.
class GameListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(const std::vector<BrowserRow>* rows, std::vector<std::size_t> listed) {
        beginResetModel();
        rows_ = rows;
        listed_ = std::move(listed);
        endResetModel();
    }
    [[nodiscard]] const std::vector<std::size_t>& listed() const { return listed_; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(listed_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!rows_ || !index.isValid() || std::size_t(index.row()) >= listed_.size()) return {};
        const BrowserRow& row = (*rows_)[listed_[std::size_t(index.row())]];
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case Number: return qtext(row.number);
            case Date: return qtext(row.year);
            case White: return qtext(row.white);
            case Result: return qtext(row.result);
            case Black: return qtext(row.black);
            case Eco: return qtext(row.eco);
            default: return {};
            }
        case Qt::FontRole: return pixel_font(index.column() == Eco ? 11 : index.column() == Result ? 11 : 12);
        case Qt::ForegroundRole:
            if (index.column() == Number) return to_qcolor(grey(0.5f));
            if (index.column() == Eco) return to_qcolor(grey(0.4f));
            return {};
        case Qt::TextAlignmentRole: return alignment(index.column());
        case Qt::UserRole: return int(result_badge(row.result));
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::DisplayRole) {
            static const char* const titles[] = {"#", "Date", "White Player", "Result", "Black Player", "Eco"};
            return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QString();
        }
        if (role == Qt::TextAlignmentRole) return alignment(section);
        if (role == Qt::FontRole) return pixel_font(12);
        return {};
    }

private:
    const std::vector<BrowserRow>* rows_ = nullptr;
    std::vector<std::size_t> listed_;
};

namespace {

// The result cell: the result in a rounded badge of its colour.
class ResultBadgeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const BoxStyle box = fixed_box(ContainerStyleId(index.data(Qt::UserRole).toInt()));
        const QRect cell = option.rect;
        const int height = std::min(cell.height() - 6, 20);
        const QRectF badge(cell.center().x() - kBadgeWidth / 2.0 + 0.5, cell.center().y() - height / 2.0 + 0.5,
                           kBadgeWidth, height);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(to_qcolor(box.background.value_or(kWhite)));
        painter->drawRoundedRect(badge, 4, 4);
        painter->setPen(to_qcolor(box.text.value_or(kBlack)));
        painter->setFont(pixel_font(11));
        const QString text =
            painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, kBadgeWidth - 8);
        painter->drawText(badge, Qt::AlignCenter, text);
        painter->restore();
    }
};

// The table: fixed number and result columns, the others sharing the rest
// 2 : 4 : 4 : 1; the empty-list text lies over its body. The widths follow
// the viewport, which also narrows when the scroll bar appears.
class GameTable : public QTableView {
public:
    GameTable(QLabel* empty, QWidget* parent) : QTableView(parent), empty_(empty) { empty_->setParent(viewport()); }

    // No more than its least height: it takes the pane's room that is left,
    // and the pane scrolls only when even that much is missing.
    QSize sizeHint() const override { return {QTableView::sizeHint().width(), minimumHeight()}; }

protected:
    void updateGeometries() override {
        QTableView::updateGeometries();
        fit_columns();
    }
    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        fit_columns();
    }
    bool viewportEvent(QEvent* event) override {
        const bool handled = QTableView::viewportEvent(event);
        if (event->type() == QEvent::Resize) fit_columns();
        return handled;
    }

private:
    // Fitting sets a width only when the table is shown and only what the
    // header keeps: a width under the header's minimum would be put back by
    // it, and each change restarts the view's layout pass, which would fit
    // again, for ever (a whole core while nothing changes).
    void fit_columns() {
        if (!isVisible()) return;
        const int width = viewport()->width();
        const int least = horizontalHeader()->minimumSectionSize();
        const int shared = std::max(0, width - number_width() - kResultWidth);
        int total_parts = 0;
        for (int part : kParts) total_parts += part;
        // The code column, last, stretches over what rounding leaves.
        for (int column = 0; column < Eco; ++column) {
            const int size = column == Number   ? number_width()
                             : column == Result ? kResultWidth
                                                : shared * kParts[std::size_t(column)] / total_parts;
            const int kept = std::max(size, least);
            if (columnWidth(column) != kept) setColumnWidth(column, kept);
        }
        const QRect empty_area(0, 0, width, std::max(empty_->sizeHint().height(), 40));
        if (empty_->geometry() != empty_area) empty_->setGeometry(empty_area);
    }
    void showEvent(QShowEvent* event) override {
        QTableView::showEvent(event);
        fit_columns();
    }

    QLabel* empty_;
};

}  // namespace

// The pane scrolls as a whole when the panel is too low for it; the buttons
// and the information's two columns stack when the panel is too narrow for
// them side by side.
GameBrowserPane::GameBrowserPane(MessageSink send) : send_(std::move(send)) {
    auto* scroll = vertical_scroll(new QScrollArea);
    scroll->setObjectName(QStringLiteral("game_browser_pane"));
    root_ = scroll;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    column->addWidget(plain_label(page, QStringLiteral("Library"), 22));

    auto* buttons = new FlowLayout(nullptr, 10);
    auto* open = new QPushButton(QString::fromUtf8("📁 Open File"), page);
    open->setObjectName(QStringLiteral("browser_open_file"));
    set_style(open, ButtonStyleId::Navy);
    auto* paste = new QPushButton(button_text(QString::fromUtf8("📋 Paste & Analyze")), page);
    paste->setObjectName(QStringLiteral("browser_paste"));
    set_style(paste, ButtonStyleId::Teal);
    for (QPushButton* button : {open, paste}) {
        set_text_size(button, 14);
        set_padding(button, 6, 14);
        buttons->addWidget(button);
    }
    QObject::connect(open, &QPushButton::clicked, root_, [this] { send_(msg::OpenPgnFileDialog{}); });
    QObject::connect(paste, &QPushButton::clicked, root_, [this] { send_(msg::LoadLibraryPgnText{}); });
    column->addLayout(buttons);

    // The text "Paste & Analyze" reads; it keeps what the user typed or pasted.
    paste_ = new QPlainTextEdit(page);
    paste_->setObjectName(QStringLiteral("browser_paste_text"));
    paste_->setPlaceholderText(QStringLiteral("Paste PGN games here, then press Paste & Analyze."));
    paste_->setFixedHeight(90);
    paste_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QObject::connect(paste_, &QPlainTextEdit::textChanged, root_, [this] {
        shown_paste_ = utf8(paste_->toPlainText());
        send_(msg::LibraryPgnTextChanged{shown_paste_});
    });
    column->addWidget(paste_);

    auto* info = new QFrame(page);
    auto* info_row = new FlowLayout(info, 20);
    info_row->setContentsMargins(14, 14, 14, 14);
    info_row->set_line_spacing(4);
    auto* left_box = new QWidget(info);
    auto* right_box = new QWidget(info);
    auto* left = new QVBoxLayout(left_box);
    auto* right = new QVBoxLayout(right_box);
    for (QVBoxLayout* lines : {left, right}) {
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
    }
    const Rgba info_grey = grey(0.4f);
    left->addWidget(plain_label(left_box, QString::fromUtf8("📋 Event: Game Browser Library"), 12, info_grey));
    date_ = plain_label(left_box, {}, 12, info_grey);
    date_->setObjectName(QStringLiteral("browser_date"));
    left->addWidget(date_);
    left->addWidget(plain_label(left_box, QString::fromUtf8("🌐 Library Source: Chess.com / Lichess"), 12, info_grey));
    file_ = new FileNameLabel(right_box);
    file_->setTextFormat(Qt::PlainText);  // the file name comes from outside
    set_text_size(file_, 12);
    set_text_colour(file_, info_grey);
    file_->setObjectName(QStringLiteral("browser_file"));
    count_ = plain_label(right_box, {}, 12, info_grey);
    count_->setObjectName(QStringLiteral("browser_count"));
    right->addWidget(file_);
    right->addWidget(count_);
    info_row->addWidget(left_box);
    info_row->addWidget(right_box);
    info_row->setAlignment(left_box, Qt::AlignTop);
    info_row->setAlignment(right_box, Qt::AlignTop);
    column->addWidget(info);

    search_ = new QLineEdit(page);
    search_->setObjectName(QStringLiteral("browser_search"));
    search_->setPlaceholderText(QString::fromUtf8("🔍 Search by Player, Event, Result, or Eco..."));
    set_padding(search_, 10, 10);
    QObject::connect(search_, &QLineEdit::textEdited, root_,
                     [this](const QString& text) { send_(msg::GameSearchChanged{utf8(text)}); });
    column->addWidget(search_);

    empty_ = plain_label(nullptr, {}, 13, grey(0.5f));
    empty_->setObjectName(QStringLiteral("browser_empty"));
    empty_->setContentsMargins(15, 15, 15, 15);
    auto* table = new GameTable(empty_, page);
    table_ = table;
    table_->setObjectName(QStringLiteral("browser_games"));
    model_ = new GameListModel(table_);
    table_->setModel(model_);
    table_->setItemDelegateForColumn(Result, new ResultBadgeDelegate(table_));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setMinimumSectionSize(20);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setMouseTracking(true);
    // The header row is an inset box; every row a flat button.
    const BoxStyle inset = fixed_box(ContainerStyleId::PaneInset);
    table_->setStyleSheet(
        QStringLiteral("QHeaderView { background-color: %1; border: 1px solid %2; border-radius: 4px; }"
                       "QHeaderView::section { background: transparent; border: none; padding: 8px 4px; "
                       "color: %3; }"
                       "QTableView { background: transparent; }"
                       "QTableView::item { padding: 0px 4px; }"
                       "QTableView::item:hover { background-color: %4; }")
            .arg(css_colour(inset.background.value_or(kWhite)), css_colour(inset.border.color), css_colour(kButtonInk),
                 css_colour(Rgba{0.1f, 0.5f, 0.8f, 0.08f})));
    QObject::connect(table_, &QTableView::clicked, root_, [this](const QModelIndex& index) {
        const auto& listed = model_->listed();
        if (index.isValid() && std::size_t(index.row()) < listed.size())
            send_(msg::SelectGame{GameSource::Library, listed[std::size_t(index.row())]});
    });
    // Room for the column names and a few rows (or the empty text) before
    // the pane scrolls.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() + kLeastRows * kRowHeight);
    column->addWidget(table_, 1);
    scroll->setWidget(page);
}

// The widgets belong to the pane column once installed.
GameBrowserPane::~GameBrowserPane() = default;

QWidget* GameBrowserPane::widget() { return root_; }

const std::vector<std::size_t>& GameBrowserPane::listed() const { return model_->listed(); }

void GameBrowserPane::render_list(const App& app) {
    const bool rows_changed = !list_built_ || !browser_rows_match(rows_, app.library.game_list);
    if (!rows_changed && shown_search_ == app.library.game_search_text) return;
    list_built_ = true;
    if (rows_changed) {
        rows_.clear();
        rows_.reserve(app.library.game_list.size());
        for (std::size_t i = 0; i < app.library.game_list.size(); ++i)
            rows_.push_back(browser_row(app.library.game_list, i));
    }
    shown_search_ = app.library.game_search_text;
    model_->set_rows(&rows_, listed_games(app.library.game_list, app.library.game_search_text));

    const auto empty =
        browser_empty_text(app.library.game_list.size(), app.library.game_search_text, model_->listed().size());
    sync_visible(empty_, empty.has_value());
    if (empty) {
        sync_text(empty_, qtext(*empty));
        // The search's "nothing found" is a little smaller than the empty library's text.
        set_text_size(empty_, app.library.game_list.empty() ? 13 : 12);
    }
}

void GameBrowserPane::render(const App& app) {
    const auto now = app.env().now();
    sync_text(date_, qtext(browser_date_text(now)));
    sync_text(file_, qtext(browser_file_text(app.library.library_source.empty()
                                                 ? std::nullopt
                                                 : std::optional<std::string>(app.library.library_source))));
    sync_text(count_, qtext(browser_count_text(app.library.game_list.size(), app.library.library_more_games)));
    // Never under the user's cursor; only when the state holds another text
    // (a fetch puts its games here).
    if (!paste_->hasFocus() && app.library.library_pgn_text != shown_paste_) {
        const QSignalBlocker blocker(paste_);
        shown_paste_ = app.library.library_pgn_text;
        paste_->setPlainText(qtext(shown_paste_));
    }
    sync_text(search_, qtext(app.library.game_search_text));
    render_list(app);
}

}  // namespace corvane::ui
