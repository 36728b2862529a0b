/*
 * Builds the settings tab's scrollable page in three sections (paths, engine and API token; board
 * appearance; general preferences) and mirrors the app's settings record into it. The constructor
 * creates every widget once. After that, user edits only send settings messages through the sink
 * and never change state here. render() then writes the record back into the widgets, so the
 * record stays the single source of what is shown. Translated labels are applied by relabel(),
 * which render() calls first and which does work only when the language or the loaded translations
 * have changed.
 */
#include "ui/settings_slot_pane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "settings/translations.h"
#include "ui/labels.h"
#include "ui/number_edit.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"
#include "views/side_panel_texts.h"

namespace corvane::ui {
namespace {

// Colour components are fractions from 0 to 1, with alpha last.
constexpr Rgba kSectionColour{0.1f, 0.4f, 0.8f, 1.0f};
constexpr Rgba kStatusColour{0.12f, 0.58f, 0.23f, 1.0f};
// Upper bound on a row label's width, so the pick list beside it keeps room.
constexpr int kRowLabelWidth = 180;
// Fixed width for the numeric inputs, so their row stretch goes to the trailing space instead.
constexpr int kSlotNumberWidth = 100;

// The icon is drawn at size 20 and the tinted title at 18. The trailing stretch keeps both at the
// left, and the caller adds the returned layout to its column.
QHBoxLayout* slot_section_header(const char* icon, const char* title, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(plain_label(parent, QString::fromUtf8(icon), 20));
    QLabel* label = plain_label(parent, QString::fromUtf8(title), 18);
    set_text_colour(label, kSectionColour);
    row->addWidget(label);
    row->addStretch(1);
    return row;
}

QLineEdit* line_edit(const char* name, int padding, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    set_padding(edit, padding, padding);
    return edit;
}

// The sign mode is set by the caller: the PDF page count accepts a sign, and the results limit
// does not.
NumberEdit* number_edit(const char* name, NumberEdit::Sign sign, QWidget* parent) {
    auto* edit = new NumberEdit(sign, parent);
    edit->setObjectName(QString::fromLatin1(name));
    set_padding(edit, 8, 8);
    edit->setFixedWidth(kSlotNumberWidth);
    return edit;
}

// A pick list that may be narrower than its longest item, so the row fits a
// narrow panel.
QComboBox* pick_list(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The size hint covers eight characters plus the icon instead of the longest item, which is
    // what lets the row shrink.
    box->setMinimumContentsLength(8);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

// A zero minimum and a capped maximum let the label shrink to nothing in a narrow panel and never
// grow past the given width. Its row gives it the same stretch as the pick list beside it.
QLabel* row_label(int width, QWidget* parent) {
    QLabel* label = plain_label(parent, QString(), 14);
    label->setMinimumWidth(0);
    label->setMaximumWidth(width);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return label;
}

// The path and token inputs show their field, also while focused: the field
// holds what was typed, so only a chosen file replaces the text. The cursor
// stays where it was, as far as the text allows.
void sync_page_text(QLineEdit* edit, const QString& text) {
    // Skipping equal text leaves the cursor, selection and undo history untouched on every render.
    if (edit->text() == text) return;
    // Blocking signals keeps the programmatic setText from notifying listeners while the record is
    // written back.
    const QSignalBlocker blocker(edit);
    const bool focused = edit->hasFocus();
    const int cursor = edit->cursorPosition();
    edit->setText(text);
    // Suppose the field is focused with the cursor at 12 and new text 5 characters long: the
    // cursor lands at 5. When the field is unfocused, it goes to 0 so the start of a long path is
    // visible.
    edit->setCursorPosition(focused ? std::min(cursor, int(text.size())) : 0);
}

// The pick lists are filled in all_values order, so this index matches only while that order
// equals the enum's underlying values, starting at zero.
template <typename E>
int index_of(E value) {
    return int(value);
}

}  // namespace

SettingsSlotPane::SettingsSlotPane(MessageSink send) : send_(std::move(send)) {
    // The page is built first and installed with setWidget afterwards, so every widget is parented
    // to the page inside root_.
    root_ = vertical_scroll(new QScrollArea);
    root_->setObjectName(QStringLiteral("settings_slot_pane"));

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    build_directories(page, column);
    column->addSpacing(12);
    build_appearance(page, column);
    column->addSpacing(12);
    build_preferences(page, column);
    // The final stretch keeps the sections packed at the top when the scroll area is taller than
    // the page.
    column->addStretch(1);
    root_->setWidget(page);
}

// The widgets belong to the pane column once installed.
SettingsSlotPane::~SettingsSlotPane() = default;

QWidget* SettingsSlotPane::widget() { return root_; }

// Wraps every settings message as msg::Settings before it goes to the shared sink.
void SettingsSlotPane::send(SettingsMessage message) { send_(msg::Settings{std::move(message)}); }

void SettingsSlotPane::build_directories(QWidget* page, QVBoxLayout* column) {
    column->addLayout(slot_section_header("📁", "Directories, Engines & APIs", page));

    engine_label_ = plain_label(page, QString(), 14);
    column->addWidget(engine_label_);
    auto* engine_row = new QHBoxLayout;
    engine_row->setSpacing(10);
    engine_edit_ = line_edit("engine_path_edit", 10, page);
    engine_edit_->setPlaceholderText(QStringLiteral("Path to chess engine..."));
    engine_pick_ = new QPushButton(page);
    engine_pick_->setObjectName(QStringLiteral("engine_path_select"));
    set_text_size(engine_pick_, 14);
    engine_row->addWidget(engine_edit_, 1);
    engine_row->addWidget(engine_pick_);
    column->addLayout(engine_row);
    // textEdited fires only on user typing, not on setText, so render() writing the path back does
    // not echo a message. Using root_ as the connection context drops the lambda along with the
    // pane's widgets.
    QObject::connect(engine_edit_, &QLineEdit::textEdited, root_,
                     [this](const QString& text) { send(settings_msg::EnginePathChanged{utf8(text)}); });
    // The button only requests a file. A chosen path reaches the edit on a later render, through
    // sync_page_text.
    QObject::connect(engine_pick_, &QPushButton::clicked, root_, [this] { send(settings_msg::PickEngineFile{}); });

    pgn_label_ = plain_label(page, QString(), 14);
    column->addWidget(pgn_label_);
    auto* pgn_row = new QHBoxLayout;
    pgn_row->setSpacing(10);
    pgn_edit_ = line_edit("pgn_path_edit", 10, page);
    pgn_edit_->setPlaceholderText(QStringLiteral("Path to master database..."));
    pgn_pick_ = new QPushButton(page);
    pgn_pick_->setObjectName(QStringLiteral("pgn_path_select"));
    set_text_size(pgn_pick_, 14);
    pgn_row->addWidget(pgn_edit_, 1);
    pgn_row->addWidget(pgn_pick_);
    column->addLayout(pgn_row);
    QObject::connect(pgn_edit_, &QLineEdit::textEdited, root_,
                     [this](const QString& text) { send(settings_msg::PgnPathChanged{utf8(text)}); });
    QObject::connect(pgn_pick_, &QPushButton::clicked, root_, [this] { send(settings_msg::PickPgnDatabase{}); });

    // This label and the section titles are fixed text that relabel() never changes.
    column->addWidget(plain_label(page, QStringLiteral("Lichess Personal API Token"), 14));
    token_edit_ = line_edit("api_token_edit", 10, page);
    // Password echo mode hides the token, while the text still holds it and is sent in full on
    // each edit.
    token_edit_->setEchoMode(QLineEdit::Password);
    token_edit_->setPlaceholderText(QStringLiteral("lip_..."));
    column->addWidget(token_edit_);
    QObject::connect(token_edit_, &QLineEdit::textEdited, root_,
                     [this](const QString& text) { send(settings_msg::ApiTokenChanged{utf8(text)}); });
}

void SettingsSlotPane::build_appearance(QWidget* page, QVBoxLayout* column) {
    column->addLayout(slot_section_header("🎨", "Board Appearance", page));

    auto* piece_row = new QHBoxLayout;
    piece_row->setSpacing(10);
    piece_label_ = row_label(kRowLabelWidth, page);
    piece_box_ = pick_list("piece_theme_box", page);
    // Item labels come from label(theme) once, at build time, and relabel() does not translate
    // them.
    for (PieceTheme theme : all_values<PieceTheme>()) piece_box_->addItem(qtext(label(theme)));
    piece_row->addWidget(piece_label_, 1);
    piece_row->addWidget(piece_box_, 1);
    column->addLayout(piece_row);
    // activated fires only on a user choice, not on the setCurrentIndex done by sync_index during
    // render. The bounds check drops -1 or any index past the enum.
    QObject::connect(piece_box_, &QComboBox::activated, root_, [this](int index) {
        if (index >= 0 && std::size_t(index) < all_values<PieceTheme>().size())
            send(settings_msg::PieceThemeSelected{all_values<PieceTheme>()[std::size_t(index)]});
    });

    auto* board_row = new QHBoxLayout;
    board_row->setSpacing(10);
    board_label_ = row_label(kRowLabelWidth, page);
    board_box_ = pick_list("board_theme_box", page);
    for (BoardTheme theme : all_values<BoardTheme>()) board_box_->addItem(qtext(label(theme)));
    board_row->addWidget(board_label_, 1);
    board_row->addWidget(board_box_, 1);
    column->addLayout(board_row);
    QObject::connect(board_box_, &QComboBox::activated, root_, [this](int index) {
        if (index >= 0 && std::size_t(index) < all_values<BoardTheme>().size())
            send(settings_msg::BoardThemeSelected{all_values<BoardTheme>()[std::size_t(index)]});
    });
}

void SettingsSlotPane::build_preferences(QWidget* page, QVBoxLayout* column) {
    column->addLayout(slot_section_header("⚙️", "General Preferences", page));

    auto* language_row = new QHBoxLayout;
    language_row->setSpacing(10);
    language_label_ = row_label(kRowLabelWidth, page);
    language_box_ = pick_list("language_box", page);
    // The items start blank and get their translated names in relabel(), so the count must match
    // all_values<Language>.
    for (std::size_t i = 0; i < all_values<Language>().size(); ++i) language_box_->addItem(QString());
    language_row->addWidget(language_label_, 1);
    language_row->addWidget(language_box_, 1);
    column->addLayout(language_row);
    QObject::connect(language_box_, &QComboBox::activated, root_, [this](int index) {
        if (index < 0 || std::size_t(index) >= all_values<Language>().size()) return;
        // The message carries both the item's shown, translated text and the enum value at the
        // same index.
        send(settings_msg::LanguageSelected{utf8(language_box_->itemText(index)),
                                            all_values<Language>()[std::size_t(index)]});
    });

    auto* pdf_row = new QHBoxLayout;
    pdf_row->setSpacing(10);
    pdf_label_ = plain_label(page, QString(), 14);
    pdf_edit_ = number_edit("pdf_pages_edit", NumberEdit::Sign::Signed, page);
    pdf_row->addWidget(pdf_label_);
    pdf_row->addWidget(pdf_edit_);
    pdf_row->addStretch(1);
    column->addLayout(pdf_row);
    QObject::connect(pdf_edit_, &QLineEdit::textEdited, root_,
                     [this](const QString& text) { send(settings_msg::PdfPagesChanged{utf8(text)}); });

    auto* limit_row = new QHBoxLayout;
    limit_row->setSpacing(10);
    limit_before_ = plain_label(page, QString(), 14);
    limit_edit_ = number_edit("results_limit_edit", NumberEdit::Sign::Unsigned, page);
    // The limit number sits between two translated fragments, so the sentence reads around the
    // editable value.
    limit_after_ = plain_label(page, QString(), 14);
    limit_row->addWidget(limit_before_);
    limit_row->addWidget(limit_edit_);
    limit_row->addWidget(limit_after_);
    limit_row->addStretch(1);
    column->addLayout(limit_row);
    QObject::connect(limit_edit_, &QLineEdit::textEdited, root_,
                     [this](const QString& text) { send(settings_msg::ResultsLimitChanged{utf8(text)}); });

    auto* save_row = new QHBoxLayout;
    save_row->setSpacing(10);
    save_button_ = new QPushButton(page);
    save_button_->setObjectName(QStringLiteral("settings_save"));
    set_text_size(save_button_, 16);
    set_padding(save_button_, 12, 12);
    status_ = plain_label(page, QString(), 14);
    status_->setObjectName(QStringLiteral("settings_status"));
    status_->setWordWrap(true);
    set_text_colour(status_, kStatusColour);
    save_row->addWidget(save_button_);
    save_row->addWidget(status_, 1);
    column->addLayout(save_row);
    // Saving is only requested here. Any resulting status text arrives through the record and is
    // shown in status_ by render().
    QObject::connect(save_button_, &QPushButton::clicked, root_, [this] { send(settings_msg::Save{}); });
}

void SettingsSlotPane::relabel(const Translations& translations, Language language) {
    // On the first call labels_language_ is empty, so labelling always runs once. It also reruns
    // when translations loaded later differ, even if the language is unchanged.
    if (labels_language_ == language && labels_translations_ == translations) return;
    labels_language_ = language;
    labels_translations_ = translations;
    engine_label_->setText(tr_text(translations, language, "engine_path"));
    sync_text(engine_pick_, tr_text(translations, language, "select"));
    pgn_label_->setText(tr_text(translations, language, "pgn_path"));
    sync_text(pgn_pick_, tr_text(translations, language, "select"));
    piece_label_->setText(tr_text(translations, language, "piece_theme"));
    board_label_->setText(tr_text(translations, language, "board_theme"));
    language_label_->setText(tr_text(translations, language, "language"));
    for (std::size_t i = 0; i < all_values<Language>().size(); ++i)
        language_box_->setItemText(int(i), tr_text(translations, language, label_key(all_values<Language>()[i])));
    pdf_label_->setText(tr_text(translations, language, "pdf_number_of_pages"));
    limit_before_->setText(tr_text(translations, language, "get_first_puzzles1"));
    limit_after_->setText(tr_text(translations, language, "get_first_puzzles2"));
    sync_text(save_button_, tr_text(translations, language, "save"));
}

void SettingsSlotPane::render(const App& app) {
    const SettingsTab& page = app.settings_tab;
    // With no tab name available, the accessible name falls back to an empty string.
    sync_accessible_name(root_, side_panel_tab_name(app, PanelTab::Settings).value_or(std::string()));
    // Labels are updated before values, so language items already carry their names when the
    // selected language index is set.
    relabel(app.locale.translations, page.language);

    sync_page_text(engine_edit_, qtext(page.engine_path));
    // A missing database path shows as an empty field.
    sync_page_text(pgn_edit_, qtext(page.pgn_path.value_or(std::string())));
    sync_page_text(token_edit_, qtext(page.api_token));
    sync_index(piece_box_, index_of(page.piece_theme));
    sync_index(board_box_, index_of(page.board_theme));
    sync_index(language_box_, index_of(page.language));
    const QString pdf_pages = qtext(page.pdf_pages);
    pdf_edit_->show_value(pdf_pages);
    // The placeholder repeats the current value, so an emptied field still shows it greyed. The
    // comparison avoids setting it again on every render.
    if (pdf_edit_->placeholderText() != pdf_pages) pdf_edit_->setPlaceholderText(pdf_pages);
    const QString limit = qtext(page.results_limit);
    limit_edit_->show_value(limit);
    if (limit_edit_->placeholderText() != limit) limit_edit_->setPlaceholderText(limit);
    sync_text(status_, qtext(page.status));
}

}  // namespace corvane::ui
