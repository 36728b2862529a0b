/*
 * Builds the puzzle-search pane of the side panel: a stacked widget holding a scrollable form page
 * and a progress page. Every widget is built once in the constructor. Each user action becomes a
 * search-tab message handed to the sink, and render reads the SearchTab state back. While a search
 * runs, render switches to the progress page and syncs only that page. Otherwise it syncs the
 * form, translating the labels only when the language or translations change, and refilling the
 * variation list only when the chosen opening changes.
 */
#include "ui/search_pane.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

#include "io/settings/data_folder.h"
#include "settings/translations.h"
#include "settings/variations.h"
#include "text/number_format.h"
#include "ui/labels.h"
#include "ui/number_edit.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"
#include "views/side_panel_texts.h"

namespace corvane::ui {
namespace {

// The colours of the section headers, the matched count and the progress note.
constexpr Rgba kHeaderColour{0.4f, 0.4f, 0.4f, 1.0f};
constexpr Rgba kMatchedColour{0.1f, 0.6f, 0.1f, 1.0f};
constexpr Rgba kNoteColour{0.5f, 0.5f, 0.5f, 1.0f};

// The order here gives the rows of the threshold grid, and thresholds_[i] belongs to
// kThresholds[i].
constexpr SearchThreshold kThresholds[] = {SearchThreshold::MinRating, SearchThreshold::MaxRating,
                                           SearchThreshold::MinPopularity};
// The order here gives the side buttons left to right, and side_buttons_[i] sends kSides[i].
constexpr OpeningSide kSides[] = {OpeningSide::Any, OpeningSide::White, OpeningSide::Black};
// Promotion buttons left to right, as piece kinds.
constexpr std::uint8_t kPromotionPieces[] = {4, 1, 3, 2};  // queen, knight, rook, bishop

QLabel* section_header(const char* text, QWidget* parent) {
    return plain_label(parent, QString::fromUtf8(text), 12, kHeaderColour);
}

// A pick list as wide as the form, whatever the length of its longest item
// (opening and variation names run long).
void fit_to_pane(QComboBox* box) {
    // With a minimum contents length of 12 characters, long item names do not widen the pane, and
    // the Expanding policy then stretches the box to the form width.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString search_button_text(const Translations& translations, Language language) {
    return QStringLiteral("🔍 ") + tr_text(translations, language, "btn_search");
}

}  // namespace

// The form page is added first, so it is index 0 and shows until render chooses a page.
SearchPane::SearchPane(MessageSink send) : send_(std::move(send)) {
    root_ = new QStackedWidget;
    root_->setObjectName(QStringLiteral("search_pane"));
    build_form_page();
    build_progress_page();
}

// The widgets belong to the pane column once installed.
SearchPane::~SearchPane() = default;

QWidget* SearchPane::widget() { return root_; }

// Wraps each pane message in msg::SearchTab before handing it to the sink.
void SearchPane::send(SearchTabMessage message) { send_(msg::SearchTab{std::move(message)}); }

void SearchPane::build_progress_page() {
    progress_page_ = new QWidget(root_);
    auto* column = new QVBoxLayout(progress_page_);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(plain_label(progress_page_, QStringLiteral("🔍 Database Analytics Active"), 22));

    progress_bar_ = new QProgressBar(progress_page_);
    progress_bar_->setObjectName(QStringLiteral("search_progress"));
    progress_bar_->setRange(0, 100);
    progress_bar_->setValue(0);
    column->addWidget(progress_bar_);

    auto* row = new QHBoxLayout;
    scanned_ = plain_label(progress_page_, QString(), 13);
    scanned_->setObjectName(QStringLiteral("search_scanned"));
    matched_ = plain_label(progress_page_, QString(), 13);
    matched_->setObjectName(QStringLiteral("search_matched"));
    set_text_colour(matched_, kMatchedColour);
    row->addWidget(scanned_);
    row->addStretch(1);
    row->addWidget(matched_);
    column->addLayout(row);

    QLabel* note = plain_label(
        progress_page_,
        QStringLiteral("Background query execution running safely. You can browse other features concurrently."), 12);
    note->setWordWrap(true);
    set_text_colour(note, kNoteColour);
    column->addWidget(note);
    column->addStretch(1);
    root_->addWidget(progress_page_);
}

void SearchPane::build_form_page() {
    // The scroll area itself is the form page, and the form widget goes inside it below.
    auto* scroll = vertical_scroll(new QScrollArea(root_));
    form_page_ = scroll;

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    build_sources(form, column);
    build_thresholds(form, column);
    build_filters(form, column);
    build_promotion(form, column);

    search_button_ = new QPushButton(form);
    search_button_->setObjectName(QStringLiteral("search_button"));
    set_text_size(search_button_, 16);
    set_padding(search_button_, 12, 12);
    // root_ is the connection context, so the lambda's connection ends when root_ is destroyed.
    QObject::connect(search_button_, &QPushButton::clicked, root_, [this] { send(search_tab_msg::Search{}); });
    column->addWidget(search_button_);
    column->addStretch(1);

    scroll->setWidget(form);
    root_->addWidget(scroll);
}

void SearchPane::build_sources(QWidget* form, QVBoxLayout* column) {
    column->addWidget(section_header("Database Source Selection", form));
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    source_db_ = new QRadioButton(QStringLiteral("🌐 Puzzles DB"), form);
    source_favorites_ = new QRadioButton(QStringLiteral("⭐ Favorites"), form);
    source_db_->setObjectName(QStringLiteral("source_puzzles_db"));
    source_favorites_->setObjectName(QStringLiteral("source_favorites"));
    sources_ = new QButtonGroup(form);
    // The group makes the two radios exclusive. The connections use clicked, which fires on user
    // clicks but not when render checks a button, so syncing from the state sends no message.
    for (QRadioButton* button : {source_db_, source_favorites_}) {
        set_text_size(button, 15);
        sources_->addButton(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    QObject::connect(source_db_, &QRadioButton::clicked, root_,
                     [this] { send(search_tab_msg::SourceSelected{SearchSource::PuzzlesDb}); });
    QObject::connect(source_favorites_, &QRadioButton::clicked, root_,
                     [this] { send(search_tab_msg::SourceSelected{SearchSource::Favorites}); });
    column->addLayout(row);
}

void SearchPane::build_thresholds(QWidget* form, QVBoxLayout* column) {
    column->addWidget(section_header("Performance & ELO Thresholds", form));
    // One grid: the names share the width of the longest in the language on
    // show, so the sliders line up and no name is cut.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    // Each row builds a name label, a slider, a number field and a unit label. The object names
    // derive from the label key, such as key plus "_slider".
    for (std::size_t i = 0; i < thresholds_.size(); ++i) {
        const SearchThreshold which = kThresholds[i];
        const ThresholdRange range = threshold_range(which);
        ThresholdRow& row = thresholds_[i];
        const QString key = qtext(threshold_label_key(which));

        row.name = plain_label(form, QString(), 14);
        row.slider = new QSlider(Qt::Horizontal, form);
        row.slider->setObjectName(key + QStringLiteral("_slider"));
        row.slider->setRange(range.low, range.high);
        row.slider->setSingleStep(1);
        row.value = new NumberEdit(NumberEdit::Sign::Signed, form);
        row.value->setObjectName(key + QStringLiteral("_edit"));
        row.value->setFixedWidth(56);
        row.value->setAlignment(Qt::AlignRight);
        set_text_size(row.value, 12);
        row.unit = plain_label(form, qtext(threshold_unit(which)).trimmed(), 12);
        // Every unit label is at least as wide as "ELO", so the number fields line up across rows
        // whose units are shorter.
        row.unit->setMinimumWidth(row.unit->fontMetrics().horizontalAdvance(QStringLiteral("ELO")));

        // The slider reports user moves (drags, keys, clicks on the groove)
        // as actions, with the new position set and the value still the old
        // one. A key pressed at an end moves nothing and must not replace a
        // value beyond the range (a maximum of 4500 shown at 3000).
        QSlider* slider = row.slider;
        QObject::connect(slider, &QSlider::actionTriggered, root_, [this, which, slider](int) {
            // The slider's value itself is set only through sync_value in render_form, from the
            // state.
            if (slider->sliderPosition() != slider->value())
                send(threshold_message(which, std::int32_t(slider->sliderPosition())));
        });
        // A typed number is sent once it reads whole; the field takes digits
        // and a sign only, and shows the value in use once it loses the focus.
        QObject::connect(row.value, &QLineEdit::textEdited, root_, [this, which](const QString& text) {
            // Text that does not parse, such as "", "-" or "12a", sends nothing. A leading plus,
            // as in "+5", is accepted, and surrounding spaces are trimmed.
            if (const auto value = parse_i32(utf8(text.trimmed()), NumberSyntax{.allow_plus = true}))
                send(threshold_message(which, *value));
        });
        // Pressing Enter in any threshold field starts a search, just like the button.
        QObject::connect(row.value, &QLineEdit::returnPressed, root_, [this] { send(search_tab_msg::Search{}); });

        // Grid column 0 holds the name, column 1 the stretching slider, and column 2 the field
        // with its unit.
        const int line = int(i);
        grid->addWidget(row.name, line, 0);
        grid->addWidget(row.slider, line, 1);
        auto* box = new QHBoxLayout;
        box->setSpacing(4);
        box->addWidget(row.value);
        box->addWidget(row.unit);
        grid->addLayout(box, line, 2);
    }
    column->addLayout(grid);
}

void SearchPane::build_filters(QWidget* form, QVBoxLayout* column) {
    column->addWidget(section_header("Tactical Context Filters", form));
    // Fills the caller's label and box pointers through the references, then stacks the pair in
    // the form's column.
    auto labelled = [form, column](QLabel*& label, QComboBox*& box, const char* name) {
        label = plain_label(form, QString(), 13);
        box = new QComboBox(form);
        box->setObjectName(QString::fromLatin1(name));
        fit_to_pane(box);
        set_padding(box, 5, 10);
        auto* pair = new QVBoxLayout;
        pair->setSpacing(5);
        pair->addWidget(label);
        pair->addWidget(box);
        column->addLayout(pair);
    };
    labelled(theme_label_, theme_box_, "theme_box");
    // Each item stores its enum value as item data; the texts stay empty until relabel sets them.
    for (const PuzzleTheme theme : all_values<PuzzleTheme>()) theme_box_->addItem(QString(), int(theme));
    labelled(opening_label_, opening_box_, "opening_box");
    for (const OpeningFilter opening : all_values<OpeningFilter>()) opening_box_->addItem(QString(), int(opening));

    // activated fires only on a user choice, so sync_index in render sends nothing. The theme is
    // read from item data, so the item order does not matter. The language comes from the last
    // render.
    QObject::connect(theme_box_, &QComboBox::activated, root_, [this](int index) {
        const auto theme = PuzzleTheme(theme_box_->itemData(index).toInt());
        send(search_tab_msg::ThemeSelected{ThemeChoice{theme, language_}});
    });
    QObject::connect(opening_box_, &QComboBox::activated, root_, [this](int index) {
        const auto opening = OpeningFilter(opening_box_->itemData(index).toInt());
        send(search_tab_msg::OpeningSelected{OpeningChoice{opening, language_}});
    });

    // Variation and side: only with an opening chosen.
    opening_details_ = new QWidget(form);
    opening_details_->setObjectName(QStringLiteral("opening_details"));
    auto* details = new QVBoxLayout(opening_details_);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(5);
    variation_label_ = plain_label(opening_details_, QString(), 13);
    variation_box_ = new QComboBox(opening_details_);
    variation_box_->setObjectName(QStringLiteral("variation_box"));
    fit_to_pane(variation_box_);
    set_padding(variation_box_, 5, 10);
    details->addWidget(variation_label_);
    details->addWidget(variation_box_);
    QObject::connect(variation_box_, &QComboBox::activated, root_, [this](int index) {
        // The index is looked up in the list for the family last loaded into the box, or in Any's
        // list when none is loaded. An index outside that list, such as -1, sends nothing.
        const std::span<const Variation> list = variation_list(variation_family_.value_or(OpeningFilter::Any));
        if (index < 0 || std::size_t(index) >= list.size()) return;
        const Variation& chosen = list[std::size_t(index)];
        send(search_tab_msg::VariationSelected{VariationChoice{chosen.name, chosen.family, language_}});
    });

    side_label_ = plain_label(opening_details_, QString(), 13);
    details->addWidget(side_label_);
    auto* sides = new QHBoxLayout;
    sides->setSpacing(20);
    sides_ = new QButtonGroup(opening_details_);
    // Each side button sends its own kSides value, captured by value, and is named from that
    // side's label key.
    for (std::size_t i = 0; i < side_buttons_.size(); ++i) {
        auto* button = new QRadioButton(opening_details_);
        button->setObjectName(QStringLiteral("side_%1").arg(qtext(label_key(kSides[i]))));
        sides_->addButton(button);
        sides->addWidget(button);
        side_buttons_[i] = button;
        const OpeningSide side = kSides[i];
        QObject::connect(button, &QRadioButton::clicked, root_,
                         [this, side] { send(search_tab_msg::SideSelected{side}); });
    }
    sides->addStretch(1);
    details->addLayout(sides);
    column->addWidget(opening_details_);
}

void SearchPane::build_promotion(QWidget* form, QVBoxLayout* column) {
    promotion_label_ = plain_label(form, QString(), 12);
    set_text_colour(promotion_label_, kHeaderColour);
    column->addWidget(promotion_label_);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    for (std::size_t i = 0; i < promotion_buttons_.size(); ++i) {
        auto* button = new QPushButton(form);
        // Each button's object name, message and icon slot all come from its kPromotionPieces
        // value.
        button->setObjectName(QStringLiteral("promotion_%1").arg(kPromotionPieces[i]));
        button->setFixedSize(50, 50);
        button->setIconSize(QSize(40, 40));
        const std::uint8_t piece = kPromotionPieces[i];
        QObject::connect(button, &QPushButton::clicked, root_,
                         [this, piece] { send(search_tab_msg::PromotionSelected{piece}); });
        promotion_buttons_[i] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
}

void SearchPane::relabel(const Translations& translations, Language language) {
    // Returns at once when neither the language nor the translations changed since the last
    // relabel, so most renders do no text work here.
    if (labels_language_ == language && labels_translations_ == translations) return;
    labels_language_ = language;
    labels_translations_ = translations;
    for (std::size_t i = 0; i < thresholds_.size(); ++i)
        thresholds_[i].name->setText(tr_text(translations, language, threshold_label_key(kThresholds[i])));
    theme_label_->setText(tr_text(translations, language, "tactics_theme"));
    opening_label_->setText(tr_text(translations, language, "in_opening"));
    variation_label_->setText(tr_text(translations, language, "variation"));
    side_label_->setText(tr_text(translations, language, "side"));
    for (std::size_t i = 0; i < side_buttons_.size(); ++i)
        sync_text(side_buttons_[i], tr_text(translations, language, label_key(kSides[i])));
    promotion_label_->setText(tr_text(translations, language, "promotion_piece"));
    sync_text(search_button_, search_button_text(translations, language));
    // Item texts are found through each item's stored enum value, not through its position.
    for (int i = 0; i < theme_box_->count(); ++i)
        theme_box_->setItemText(
            i, tr_text(translations, language, label_key(PuzzleTheme(theme_box_->itemData(i).toInt()))));
    for (int i = 0; i < opening_box_->count(); ++i)
        opening_box_->setItemText(
            i, tr_text(translations, language, label_key(OpeningFilter(opening_box_->itemData(i).toInt()))));
    // Resetting variation_family_ makes the next render_variations refill the box with names in
    // the new language.
    variation_family_.reset();  // the variation list is refilled in the new language
}

void SearchPane::render(const App& app) {
    const SearchTab& tab = app.search_tab;
    // language_ and translations_ are kept for the message lambdas and for render_variations.
    language_ = tab.language;
    translations_ = app.locale.translations;
    sync_accessible_name(root_, side_panel_tab_name(app, PanelTab::SearchPuzzles).value_or(std::string()));
    // While a search runs, only the progress page is synced; the form keeps its last state.
    QWidget* page = tab.searching ? progress_page_ : form_page_;
    if (root_->currentWidget() != page) root_->setCurrentWidget(page);
    if (tab.searching)
        render_progress(tab);
    else
        render_form(tab);
}

void SearchPane::render_progress(const SearchTab& tab) {
    sync_value(progress_bar_, search_progress_percent(tab.scanned, tab.total));
    sync_text(scanned_, qtext(fmt::format("Scanned: {} / {}", tab.scanned, tab.total)));
    sync_text(matched_, qtext(fmt::format("Matched: {} Puzzles", tab.matched)));
}

void SearchPane::render_form(const SearchTab& tab) {
    // The labels are refreshed before the indexes are synced, so the selections show translated
    // texts.
    relabel(translations_, tab.language);
    // A source that matches neither button passes nullptr, which leaves no radio checked.
    sync_checked(sources_, tab.source == SearchSource::PuzzlesDb   ? source_db_
                           : tab.source == SearchSource::Favorites ? source_favorites_
                                                                   : nullptr);

    for (std::size_t i = 0; i < thresholds_.size(); ++i) {
        const SearchThreshold which = kThresholds[i];
        sync_value(thresholds_[i].slider, threshold_slider_position(tab, which));
        // The field shows the value that is in use; the slider may show a clamped position of it.
        thresholds_[i].value->show_value(QString::number(threshold_value(tab, which)));
    }

    // findData gives -1 for a value with no item, and that -1 reaches sync_index.
    sync_index(theme_box_, theme_box_->findData(int(tab.theme.theme)));
    sync_index(opening_box_, opening_box_->findData(int(tab.opening.opening)));
    render_variations(tab);

    for (std::size_t i = 0; i < promotion_buttons_.size(); ++i) {
        QPushButton* button = promotion_buttons_[i];
        const std::uint8_t piece = kPromotionPieces[i];
        // The piece value indexes promotion_icons; a piece beyond the list gets an empty path and
        // so no icon. The icon is rebuilt only when its path changes, through resource_path.
        const QString path = piece < tab.promotion_icons.size() ? qtext(tab.promotion_icons[piece]) : QString();
        if (promotion_icon_paths_[i] != path) {
            promotion_icon_paths_[i] = path;
            button->setIcon(path.isEmpty() ? QIcon()
                                           : QIcon(QString::fromStdString(resource_path(path.toStdString()).string())));
        }
        // The chosen piece takes the dark-square style, and the others take the light one.
        set_style(button, piece == tab.promotion_piece ? ButtonStyleId::DarkSquare : ButtonStyleId::LightSquare);
    }
}

void SearchPane::render_variations(const SearchTab& tab) {
    const OpeningFilter opening = tab.opening.opening;
    const bool shown = opening != OpeningFilter::Any;
    sync_visible(opening_details_, shown);
    // With no opening chosen, the variation box keeps its old items until an opening is picked.
    if (!shown) return;

    const std::span<const Variation> list = variation_list(opening);
    // The box is refilled only when the family changes, and the blocker keeps clear and addItem
    // from emitting signals while it refills.
    if (variation_family_ != opening) {
        variation_family_ = opening;
        const QSignalBlocker blocker(variation_box_);
        variation_box_->clear();
        for (const Variation& variation : list)
            variation_box_->addItem(tr_text(translations_, language_, variation.name));
    }
    int index = -1;
    // The last entry whose name matches wins, and no match gives -1, which leaves no variation
    // selected.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == tab.variation.name) index = int(i);
    sync_index(variation_box_, index);

    // No side chosen yet: no radio is selected, not even "any".
    QRadioButton* side = nullptr;
    for (std::size_t i = 0; i < side_buttons_.size(); ++i)
        if (tab.side == kSides[i]) side = side_buttons_[i];
    // A side matching no button passes nullptr, so the group shows no checked radio.
    sync_checked(sides_, side);
}

}  // namespace corvane::ui
