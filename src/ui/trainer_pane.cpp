/*
 * Builds the opening-trainer pane's widgets once and brings them in line with the App state on
 * each render. The constructor lays out, top to bottom, the title, opening name, book chooser with
 * its load button, book total, candidate table and moves played. render takes its strings and
 * colours from trainer_pane_texts. Candidate rows are made on demand by row() and then reused or
 * hidden, never deleted. User actions leave through send_ as messages, read from book_labels_ and
 * row_moves_ as the latest render left them.
 */
#include "ui/trainer_pane.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "openings/book_reader.h"

#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"

namespace corvane::ui {
namespace {

// Wraps `content` in a frameless area that resizes it to the viewport; QScrollArea::setWidget
// makes the area the content's owner, so the caller keeps only raw pointers.
QScrollArea* scroll_area(QWidget* parent, QWidget* content, const char* name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

// root_ starts without a parent; every other widget here hangs from root_ or from a box placed
// inside it, so they all go with it.
TrainerPane::TrainerPane(MessageSink send) : send_(std::move(send)), root_(new QWidget) {
    root_->setObjectName(QStringLiteral("trainer_pane"));
    auto* column = new QVBoxLayout(root_);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(15);

    column->addWidget(plain_label(root_, QStringLiteral("🎯 Opening Trainer"), 24, kTrainerTitleColour));
    opening_ = wrapped_label(root_, {}, 16, kTrainerOpeningColour);
    opening_->setObjectName(QStringLiteral("trainer_opening"));
    set_bold(opening_);
    column->addWidget(opening_);

    column->addWidget(plain_label(root_, QStringLiteral("📂 Active Opening Book"), 14, grey(0.4f)));
    auto* book_row = new QHBoxLayout;
    book_row->setSpacing(10);
    books_ = new QComboBox(root_);
    books_->setObjectName(QStringLiteral("trainer_books"));
    books_->setMinimumContentsLength(12);
    books_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated fires only on a user's choice, not on the clear and addItem calls in render; the
    // index is checked against book_labels_, which holds the items in the same order, and that
    // label is sent.
    QObject::connect(books_, &QComboBox::activated, books_, [this](int index) {
        if (index >= 0 && std::size_t(index) < book_labels_.size()) send_(msg::SelectBook{book_labels_[index]});
    });
    auto* load = new QPushButton(QStringLiteral("📚 Load File"), root_);
    load->setObjectName(QStringLiteral("trainer_load_book"));
    set_padding(load, 6, 12);
    QObject::connect(load, &QPushButton::clicked, load, [this] { send_(msg::LoadBookDialog{}); });
    book_row->addWidget(books_, 1);
    book_row->addWidget(load);
    column->addLayout(book_row);
    total_ = plain_label(root_, {}, 13, grey(0.5f));
    total_->setObjectName(QStringLiteral("trainer_total"));
    column->addWidget(total_);

    auto* candidates = new QVBoxLayout;
    candidates->setSpacing(5);
    candidates->addWidget(plain_label(root_, QStringLiteral("🧭 Candidate Moves"), 16, grey(0.2f)));
    auto* header = new QHBoxLayout;
    header->setContentsMargins(5, 0, 5, 0);
    header->setSpacing(10);
    // These widths match the cells that row() makes (80, 70, 70), so each heading stands over its
    // column.
    const std::pair<const char*, int> headings[] = {{"Moves", 80}, {"Weight", 70}, {"Play %", 70}};
    for (const auto& [heading, width] : headings) {
        QLabel* label = plain_label(root_, QString::fromUtf8(heading), 13, grey(0.4f));
        label->setFixedWidth(width);
        header->addWidget(label);
    }
    header->addStretch(1);
    candidates->addLayout(header);
    candidates->addSpacing(2);
    rows_box_ = new QWidget;
    rows_column_ = new QVBoxLayout(rows_box_);
    rows_column_->setContentsMargins(0, 0, 0, 0);
    rows_column_->setSpacing(2);
    // The trailing stretch keeps rows packed at the top; row() inserts each new button just before
    // it.
    rows_column_->addStretch(1);
    rows_scroll_ = scroll_area(root_, rows_box_, "trainer_candidates");
    candidates->addWidget(rows_scroll_, 1);
    end_of_theory_ = plain_label(root_, QStringLiteral("🏁 End of theory / No moves found."), 13, grey(0.5f));
    end_of_theory_->setObjectName(QStringLiteral("trainer_end_of_theory"));
    end_of_theory_->setContentsMargins(10, 10, 10, 10);
    candidates->addWidget(end_of_theory_);
    column->addLayout(candidates, 1);

    column->addWidget(plain_label(root_, QStringLiteral("📍 Current Position"), 14, grey(0.5f)));
    auto* moves_box = new QWidget;
    auto* moves_column = new QVBoxLayout(moves_box);
    moves_column->setContentsMargins(0, 0, 0, 0);
    moves_ = wrapped_label(moves_box, {}, 13);
    moves_->setObjectName(QStringLiteral("trainer_moves"));
    moves_column->addWidget(moves_);
    moves_column->addStretch(1);
    QScrollArea* moves_scroll = scroll_area(root_, moves_box, "trainer_moves_scroll");
    moves_scroll->setFixedHeight(50);
    column->addWidget(moves_scroll);
}

QWidget* TrainerPane::widget() { return root_; }

// Grows rows_ until `index` exists and returns that row: asking for index 2 with no rows makes
// three buttons named trainer_candidate_1 to _3. A later call that grows the vector can invalidate
// the returned reference, so use it before asking for another row.
TrainerPane::Row& TrainerPane::row(std::size_t index) {
    while (rows_.size() <= index) {
        Row row;
        row.button = new QPushButton(rows_box_);
        row.button->setObjectName(QStringLiteral("trainer_candidate_%1").arg(rows_.size() + 1));
        set_padding(row.button, 4, 5);
        auto* line = new QHBoxLayout(row.button);
        line->setContentsMargins(5, 4, 5, 4);
        line->setSpacing(10);
        const auto cell = [&](int width, int size) {
            QLabel* label = plain_label(row.button, {}, size);
            label->setFixedWidth(width);
            // Lets a press on a cell reach the button under it.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(label);
            return label;
        };
        row.san = cell(80, 14);
        row.weight = cell(70, 13);
        set_text_colour(row.weight, grey(0.2f));
        row.share = cell(70, 13);
        line->addStretch(1);
        // Tall enough for the move text plus 12 pixels, so rows keep an even height.
        row.button->setMinimumHeight(row.san->sizeHint().height() + 12);
        // slot is fixed when the button is made, but the move is looked up only at press time: a
        // reused button sends what the latest render put in row_moves_, and a slot beyond that
        // list sends nothing.
        const std::size_t slot = rows_.size();
        QObject::connect(row.button, &QPushButton::clicked, row.button, [this, slot] {
            if (slot < row_moves_.size()) send_(msg::PlayTrainerMove{row_moves_[slot]});
        });
        rows_column_->insertWidget(int(rows_.size()), row.button);
        rows_.push_back(row);
    }
    return rows_[index];
}

void TrainerPane::render(const App& app) {
    const TrainerPaneTexts texts = trainer_pane_texts(app);
    sync_visible(opening_, texts.opening.has_value());
    sync_text(opening_, qtext(texts.opening.value_or(std::string())));

    // The list is rebuilt only when the labels changed; the blocker keeps clear() and addItem()
    // from emitting index changes while it is half built.
    if (book_labels_ != app.books.book_files) {
        const QSignalBlocker blocker(books_);
        books_->clear();
        for (const std::string& label : app.books.book_files) books_->addItem(qtext(label));
        book_labels_ = app.books.book_files;
    }
    // The active book is found by its label or, after a restart or a file
    // loaded by hand, by its path; a book outside the list shows its name.
    const auto active = active_book_index(book_labels_, app.books.selected_book, app.books.book_path);
    // -1 leaves the chooser with no current item, which is when it shows its placeholder text.
    sync_index(books_, active ? int(*active) : -1);
    // For a path such as books/gm.bin that matches no label this gives gm.bin; with a match, or
    // with no path, it is empty and no placeholder shows.
    const QString outside = !active && app.books.book_path
                                ? qtext(std::filesystem::path(*app.books.book_path).filename().string())
                                : QString();
    if (books_->placeholderText() != outside) books_->setPlaceholderText(outside);
    sync_text(total_, qtext(texts.total));

    // Rebuilt in row order on each render, so button i sends texts.rows[i].uci.
    row_moves_.clear();
    for (std::size_t i = 0; i < texts.rows.size(); ++i) {
        const TrainerCandidateRow& shown = texts.rows[i];
        Row& r = row(i);
        sync_text(r.san, qtext(shown.san));
        if (r.san_colour != shown.san_colour) {
            r.san_colour = shown.san_colour;
            set_text_colour(r.san, shown.san_colour);
        }
        sync_text(r.weight, qtext(shown.weight));
        sync_text(r.share, qtext(shown.share));
        if (r.share_colour != shown.share_colour) {
            r.share_colour = shown.share_colour;
            set_text_colour(r.share, shown.share_colour);
        }
        sync_visible(r.button, true);
        row_moves_.push_back(shown.uci);
    }
    // Rows beyond the current list are hidden and kept for later renders.
    for (std::size_t i = texts.rows.size(); i < rows_.size(); ++i) sync_visible(rows_[i].button, false);
    // Either the table or the end-of-theory note shows, chosen by whether the book has candidates
    // for this position.
    sync_visible(rows_scroll_, !app.books.book_candidates.empty());
    sync_visible(end_of_theory_, app.books.book_candidates.empty());
    sync_text(moves_, qtext(texts.moves));
}

}  // namespace corvane::ui
