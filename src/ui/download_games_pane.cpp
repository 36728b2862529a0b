/*
 * Builds the game-download pane. It holds two forms of the same shape, one per site, stacked in a
 * scrolling column. Each form comes from a FormTexts value of captions, colours and message
 * makers. build_form() makes a card with a username field, a White/Black choice, a waiting note,
 * fetch and cancel buttons, and a status line. Each control is wired to send a message built from
 * its FormTexts. render() then copies each site's fetcher state into its form, so what the form
 * shows is reset from the state every time.
 */
#include "ui/download_games_pane.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"

namespace corvane::ui {

// Everything that differs between the two forms: fixed texts, card style and colours, plus the
// functions that turn a typed name or a colour index into that site's message.
struct DownloadGamesPane::FormTexts {
    const char* name;  // object names start with it
    ContainerStyleId card_style;
    const char* icon;
    const char* title;
    const char* description;
    const char* user_label;
    const char* placeholder;
    const char* waiting;
    Rgba waiting_colour;
    const char* button;
    Rgba status_colour;
    std::function<Message(std::string)> user_changed;
    std::function<Message(std::uint8_t)> colour_chosen;
    // Fixed messages, copied into the click lambdas, sent to start or cancel this site's fetch.
    Message fetch;
    Message cancel;
};

namespace {

// Colour components run from 0 to 1, not from 0 to 255.
constexpr Rgba kDescriptionGrey{0.4f, 0.4f, 0.4f, 1.0f};
constexpr Rgba kLichessBlue{0.24f, 0.52f, 0.78f, 1.0f};
constexpr Rgba kLichessStatusRed{0.8f, 0.2f, 0.2f, 1.0f};
constexpr Rgba kChessComGreen{0.41f, 0.65f, 0.31f, 1.0f};
// The same fixed width for both row captions keeps the name field and the radio buttons lined up
// in one column.
constexpr int kLabelWidth = 150;

// Object names are the form name, an underscore and the part, such as the form name followed by
// "_card", so each site's widgets can be found apart.
QString object_name(const char* form, const char* part) {
    return QString::fromLatin1(form) + QLatin1Char('_') + QString::fromLatin1(part);
}

}  // namespace

DownloadGamesPane::DownloadGamesPane(MessageSink send) : send_(std::move(send)) {
    // The pane scrolls vertically as a whole, so both cards stay reachable in a short window.
    outer_ = vertical_scroll(new QScrollArea);
    outer_->setObjectName(QStringLiteral("download_games_pane"));
    root_ = new QWidget;
    auto* column = new QVBoxLayout(root_);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);

    lichess_ =
        build_form(column, FormTexts{
                               "lichess",
                               ContainerStyleId::BlueTintCard,
                               "🌐",
                               "Lichess Game Fetcher",
                               "Download Lichess games directly into your local PGN library database.",
                               "Lichess Username:",
                               "e.g. fennrow",
                               "⏳ Fetching games from Lichess APIs... Please wait...",
                               kLichessBlue,
                               "📥 Fetch & Analyze Games",
                               kLichessStatusRed,
                               [](std::string text) { return Message(msg::LichessUserChanged{std::move(text)}); },
                               [](std::uint8_t colour) { return Message(msg::SetLichessColor{colour}); },
                               msg::FetchLichessGames{},
                               msg::CancelGamesFetch{msg::FetchSite::Lichess},
                           });
    chesscom_ =
        build_form(column, FormTexts{
                               "chesscom",
                               ContainerStyleId::GreenTintCard,
                               "♟",
                               "Chess.com Game Fetcher",
                               "Download your historical Chess.com games instantly into custom PGN structures.",
                               "Chess.com Username:",
                               "e.g. Marevo",
                               "⏳ Connecting to Chess.com server pipelines...",
                               kChessComGreen,
                               "📥 Fetch Chess.com Games",
                               kChessComGreen,
                               [](std::string text) { return Message(msg::ChessComUserChanged{std::move(text)}); },
                               [](std::uint8_t colour) { return Message(msg::SetChessComColor{colour}); },
                               msg::FetchChessComGames{},
                               msg::CancelGamesFetch{msg::FetchSite::ChessCom},
                           });
    // The stretch keeps the cards at the top when the window is taller than they are.
    column->addStretch(1);
    outer_->setWidget(root_);
}

// The widgets belong to the pane column once installed.
DownloadGamesPane::~DownloadGamesPane() = default;

QWidget* DownloadGamesPane::widget() { return outer_; }

DownloadGamesPane::Form DownloadGamesPane::build_form(QVBoxLayout* column, const FormTexts& texts) {
    Form form;
    // Every form widget is a child of its card, which is itself a child of root_, so they go with
    // the pane.
    auto* card = new QFrame(root_);
    card->setObjectName(object_name(texts.name, "card"));
    set_style(card, texts.card_style);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->setSpacing(16);

    auto* title_row = new QHBoxLayout;
    title_row->setSpacing(10);
    title_row->addWidget(wrapped_label(card, qtext(texts.icon), 24));
    QLabel* title = wrapped_label(card, qtext(texts.title), 20);
    // The icon and title stay on one line, and the title takes the row's spare width.
    title->setWordWrap(false);
    title_row->addWidget(title, 1);
    rows->addLayout(title_row);

    rows->addWidget(wrapped_label(card, qtext(texts.description), 13, kDescriptionGrey));

    auto* user_row = new QHBoxLayout;
    user_row->setSpacing(10);
    QLabel* user_label = wrapped_label(card, qtext(texts.user_label), 14);
    user_label->setFixedWidth(kLabelWidth);
    user_row->addWidget(user_label);
    form.user = new QLineEdit(card);
    form.user->setObjectName(object_name(texts.name, "user"));
    form.user->setPlaceholderText(QString::fromUtf8(texts.placeholder));
    set_padding(form.user, 10, 10);
    // textEdited, unlike textChanged, is not emitted when render() sets the text, so only user
    // typing sends a message and the state is not echoed back.
    QObject::connect(form.user, &QLineEdit::textEdited, card,
                     [this, changed = texts.user_changed](const QString& text) { send_(changed(utf8(text))); });
    user_row->addWidget(form.user, 1);
    rows->addLayout(user_row);

    auto* colour_row = new QHBoxLayout;
    colour_row->setSpacing(20);
    QLabel* play_as = wrapped_label(card, QStringLiteral("Play as:"), 14);
    play_as->setFixedWidth(kLabelWidth);
    colour_row->addWidget(play_as);
    // The group makes the two choices exclusive; index 0 is White and 1 is Black, the values sent
    // and read back in render_form().
    form.colours = new QButtonGroup(card);
    const char* colour_names[] = {"White", "Black"};
    const char* colour_parts[] = {"white", "black"};
    for (std::uint8_t colour = 0; colour < 2; ++colour) {
        auto* choice = new QRadioButton(QString::fromUtf8(colour_names[colour]), card);
        choice->setObjectName(object_name(texts.name, colour_parts[colour]));
        set_text_size(choice, 16);
        form.colours->addButton(choice);
        QObject::connect(choice, &QRadioButton::clicked, card,
                         [this, colour, chosen = texts.colour_chosen] { send_(chosen(colour)); });
        form.colour_choices[colour] = choice;
        colour_row->addWidget(choice);
    }
    colour_row->addStretch(1);
    rows->addLayout(colour_row);

    form.waiting = wrapped_label(card, qtext(texts.waiting), 13, texts.waiting_colour);
    form.waiting->setObjectName(object_name(texts.name, "waiting"));
    // Hidden until the state says a fetch is running; render_form() toggles it.
    form.waiting->hide();
    rows->addWidget(form.waiting);
    form.fetch = new QPushButton(button_text(QString::fromUtf8(texts.button)), card);
    form.fetch->setObjectName(object_name(texts.name, "fetch"));
    set_text_size(form.fetch, 14);
    set_padding(form.fetch, 12, 12);
    QObject::connect(form.fetch, &QPushButton::clicked, card, [this, fetch = texts.fetch] { send_(fetch); });
    // Enter in the name field submits the form, as its fetch button does
    // (unless a fetch is running: the button is hidden then).
    QObject::connect(form.user, &QLineEdit::returnPressed, card, [this, button = form.fetch, fetch = texts.fetch] {
        if (!button->isHidden()) send_(fetch);
    });
    rows->addWidget(form.fetch);
    // Shown in the fetch button's place while the request runs.
    form.cancel = new QPushButton(QStringLiteral("Cancel"), card);
    form.cancel->setObjectName(object_name(texts.name, "cancel"));
    set_text_size(form.cancel, 14);
    set_padding(form.cancel, 12, 12);
    form.cancel->hide();
    QObject::connect(form.cancel, &QPushButton::clicked, card, [this, cancel = texts.cancel] { send_(cancel); });
    rows->addWidget(form.cancel);

    // Starts empty and hidden; it appears only once the state holds a status text.
    form.status = wrapped_label(card, {}, 13, texts.status_colour);
    form.status->setObjectName(object_name(texts.name, "status"));
    form.status->hide();
    rows->addWidget(form.status);

    column->addWidget(card);
    return form;
}

void DownloadGamesPane::render_form(Form& form, const std::string& user, std::uint8_t colour, bool fetching,
                                    const std::string& status) {
    sync_text(form.user, qtext(user));
    // Colours 0 and 1 select that choice; any other value passes nullptr, naming no choice.
    sync_checked(form.colours, colour < 2 ? form.colour_choices[colour] : nullptr);
    // While fetching, the waiting note and cancel button show in place of the fetch button, which
    // also blocks Enter in the name field from starting a second fetch.
    sync_visible(form.waiting, fetching);
    sync_visible(form.fetch, !fetching);
    sync_visible(form.cancel, fetching);
    sync_text(form.status, qtext(status));
    // The status line shows only when non-empty, so a cleared status leaves no blank gap in the
    // card.
    sync_visible(form.status, !status.empty());
}

void DownloadGamesPane::render(const App& app) {
    // Each form is fed only its own site's fetcher fields, so the two fetches show their progress
    // independently.
    render_form(lichess_, app.fetchers.lichess_fetch_user, app.fetchers.lichess_fetch_color,
                app.fetchers.lichess_fetching, app.fetchers.lichess_fetch_status);
    render_form(chesscom_, app.fetchers.chesscom_fetch_user, app.fetchers.chesscom_fetch_color,
                app.fetchers.chesscom_fetching, app.fetchers.chesscom_fetch_status);
}

}  // namespace corvane::ui
