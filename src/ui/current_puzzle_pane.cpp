/*
 * Builds and refreshes the current-puzzle pane. It is a QStackedWidget: page 0 holds a message for
 * when no puzzle is shown, and page 1 is a scrolling page of the puzzle's id, link, FEN, four
 * numbers, themes, opening, game URL and action buttons. The constructor builds both pages once.
 * render() picks the page from shown_puzzle() and pushes the state's values into the widgets
 * through the sync_ helpers. relabel() swaps the translated captions only when the language or
 * translations change. Button clicks are wrapped as PuzzleTab messages and sent through send_.
 */
#include "ui/current_puzzle_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "settings/translations.h"
#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"
#include "views/side_panel_texts.h"

namespace corvane::ui {
namespace {

// Translation keys and object names of the four number labels, in the same order as numbers_ and
// as the values array in render(), so the three stay index-aligned.
constexpr std::string_view kNumberKeys[] = {"rating", "rd", "popularity", "times_played"};

QPushButton* pane_button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    set_padding(button, 5, 10);
    return button;
}

QLineEdit* read_only_field(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Read-only, so the text can be selected and copied but not edited; sync_read_only_text fills
    // it from the state.
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CurrentPuzzlePane::CurrentPuzzlePane(MessageSink send) : send_(std::move(send)) {
    // Created without a parent: whoever installs the pane takes ownership, which is why the
    // destructor deletes nothing.
    root_ = new QStackedWidget;
    root_->setObjectName(QStringLiteral("current_puzzle_pane"));

    auto* empty = new QWidget(root_);
    auto* empty_column = new QVBoxLayout(empty);
    empty_column->setContentsMargins(30, 10, 30, 10);
    no_puzzle_ = plain_label(empty);
    no_puzzle_->setObjectName(QStringLiteral("no_puzzle"));
    no_puzzle_->setWordWrap(true);
    empty_column->addWidget(no_puzzle_);
    empty_column->addStretch(1);
    // Added first, so render() can find the empty page as widget(0).
    root_->addWidget(empty);

    build_details();
}

// The widgets belong to the pane column once installed.
CurrentPuzzlePane::~CurrentPuzzlePane() = default;

QWidget* CurrentPuzzlePane::widget() { return root_; }

void CurrentPuzzlePane::send(PuzzleTabMessage message) { send_(msg::PuzzleTab{std::move(message)}); }

void CurrentPuzzlePane::build_details() {
    auto* scroll = vertical_scroll(new QScrollArea(root_));
    details_ = scroll;

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(30, 10, 30, 10);
    column->setSpacing(10);

    heading_ = plain_label(page);
    heading_->setObjectName(QStringLiteral("puzzle_heading"));
    column->addWidget(heading_);

    // The field takes all spare width through stretch 1, and the buttons keep their natural width
    // beside it.
    auto field_row = [column](QLineEdit* field, std::initializer_list<QPushButton*> buttons) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        for (QPushButton* button : buttons) row->addWidget(button);
        column->addLayout(row);
    };

    link_label_ = plain_label(page);
    column->addWidget(link_label_);
    link_ = read_only_field(page, "puzzle_link");
    copy_link_ = pane_button(page, "copy_link");
    open_link_ = pane_button(page, "open_link");
    field_row(link_, {copy_link_, open_link_});

    fen_label_ = plain_label(page);
    column->addWidget(fen_label_);
    fen_ = read_only_field(page, "puzzle_fen");
    copy_fen_ = pane_button(page, "copy_fen");
    field_row(fen_, {copy_fen_});

    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        numbers_[i] = plain_label(page);
        numbers_[i]->setObjectName(qtext(kNumberKeys[i]));
        column->addWidget(numbers_[i]);
    }

    themes_label_ = plain_label(page);
    column->addWidget(themes_label_);
    themes_ = plain_label(page);
    themes_->setObjectName(QStringLiteral("puzzle_themes"));
    themes_->setWordWrap(true);
    column->addWidget(themes_);

    opening_label_ = plain_label(page);
    column->addWidget(opening_label_);
    opening_ = plain_label(page);
    opening_->setObjectName(QStringLiteral("puzzle_opening"));
    opening_->setWordWrap(true);
    column->addWidget(opening_);

    url_label_ = plain_label(page);
    column->addWidget(url_label_);
    url_ = read_only_field(page, "game_url");
    copy_url_ = pane_button(page, "copy_url");
    open_url_ = pane_button(page, "open_url");
    field_row(url_, {copy_url_, open_url_});

    screenshot_ = pane_button(page, "screenshot");
    export_pdf_ = pane_button(page, "export_pdf");
    export_pgn_ = pane_button(page, "export_pgn");
    for (QPushButton* button : {screenshot_, export_pdf_, export_pgn_}) column->addWidget(button);
    column->addStretch(1);

    // The buttons send what the fields show, which is what the last refresh
    // took from the state.
    auto connect_text = [this](QPushButton* button, QLineEdit* field, bool open) {
        // Connected with root_ as context, so the connection is dropped when the pane's widgets
        // are destroyed.
        QObject::connect(button, &QPushButton::clicked, root_, [this, field, open] {
            const std::string text = utf8(field->text());
            // The text is read from the field at click time; an empty field, as before any puzzle
            // was shown, sends nothing.
            if (text.empty()) return;
            if (open)
                send(puzzle_tab::OpenLink{text});
            else
                send(puzzle_tab::CopyToClipboard{text});
        });
    };
    connect_text(copy_link_, link_, false);
    connect_text(open_link_, link_, true);
    connect_text(copy_fen_, fen_, false);
    connect_text(copy_url_, url_, false);
    connect_text(open_url_, url_, true);
    QObject::connect(screenshot_, &QPushButton::clicked, root_, [this] { send(puzzle_tab::TakeScreenshot{}); });
    QObject::connect(export_pdf_, &QPushButton::clicked, root_, [this] { send(puzzle_tab::ExportPdf{}); });
    QObject::connect(export_pgn_, &QPushButton::clicked, root_, [this] { send(puzzle_tab::ExportPgn{}); });

    scroll->setWidget(page);
    root_->addWidget(scroll);
}

void CurrentPuzzlePane::relabel(const Translations& translations, Language language) {
    // Comparing the translations as well as the language means a language whose strings arrive
    // later still triggers a relabel, while an unchanged pair skips all the setText calls.
    if (labels_language_ == language && labels_translations_ == translations) return;
    labels_language_ = language;
    labels_translations_ = translations;
    no_puzzle_->setText(tr_text(translations, language, "no_puzzle"));
    link_label_->setText(tr_text(translations, language, "puzzle_link"));
    fen_label_->setText(tr_text(translations, language, "fen"));
    themes_label_->setText(tr_text(translations, language, "themes"));
    opening_label_->setText(tr_text(translations, language, "in_opening"));
    url_label_->setText(tr_text(translations, language, "url"));
    // The three copy buttons share one caption, as do the two open buttons below.
    for (QPushButton* button : {copy_link_, copy_fen_, copy_url_})
        sync_text(button, tr_text(translations, language, "copy"));
    for (QPushButton* button : {open_link_, open_url_}) sync_text(button, tr_text(translations, language, "open"));
    sync_text(screenshot_, tr_text(translations, language, "screenshot"));
    sync_text(export_pdf_, tr_text(translations, language, "export_pdf_btn"));
    sync_text(export_pgn_, tr_text(translations, language, "export_pgn"));
}

void CurrentPuzzlePane::render(const App& app) {
    // Captions follow the puzzle tab's own language setting, not the application-wide one.
    const Language language = app.puzzle.puzzle_tab_language;
    relabel(app.locale.translations, language);
    sync_accessible_name(root_, side_panel_tab_name(app, PanelTab::CurrentPuzzle).value_or(std::string()));
    const Puzzle* puzzle = shown_puzzle(app);
    // Switching only when the page differs avoids a needless stack change on every render.
    QWidget* page = puzzle ? details_ : root_->widget(0);
    if (root_->currentWidget() != page) root_->setCurrentWidget(page);
    // With no puzzle the detail widgets keep their last values, hidden behind the empty page.
    if (!puzzle) return;

    // The heading is the puzzle id, two spaces, then the position text in parentheses.
    sync_text(heading_, qtext(puzzle->puzzle_id + "  (" + puzzle_position_text(app) + ")"));
    sync_read_only_text(link_, qtext(training_link(puzzle->puzzle_id)));
    sync_read_only_text(fen_, qtext(app.puzzle.puzzle_fen));
    // The order matches kNumberKeys: rating, rd, popularity, plays.
    const std::int32_t values[] = {puzzle->rating, puzzle->rd, puzzle->popularity, puzzle->nb_plays};
    for (std::size_t i = 0; i < numbers_.size(); ++i)
        sync_text(numbers_[i], tr_text(app.locale.translations, language, kNumberKeys[i]) + QString::number(values[i]));
    sync_text(themes_, qtext(puzzle->themes));
    // An empty opening hides both its caption and its text; the text is still synced so it is
    // current when shown again.
    sync_visible(opening_label_, !puzzle->opening_tags.empty());
    sync_visible(opening_, !puzzle->opening_tags.empty());
    sync_text(opening_, qtext(puzzle->opening_tags));
    sync_read_only_text(url_, qtext(puzzle->game_url));
}

}  // namespace corvane::ui
