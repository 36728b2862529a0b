/*
 * Builds the About tab once in the constructor: a scroll area around a page whose column, capped
 * at 700 px, holds the title, a credit label, selectable contact lines and an optional channel
 * button. A click on that button sends an OpenWithLauncher message with the channel's URL through
 * the sink. render only refreshes the credit text, and only when the locale's language differs
 * from the one last shown.
 */
#include "ui/about_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "settings/translations.h"
#include "ui/labels.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"

namespace corvane::ui {
namespace {

constexpr int kMaxWidth = 700;

}  // namespace

AboutPane::AboutPane(MessageSink send, const MakerContact& maker) : send_(std::move(send)) {
    const AboutContent content = about_content(maker);
    outer_ = vertical_scroll(new QScrollArea);
    outer_->setObjectName(QStringLiteral("about_pane"));
    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kMaxWidth);
    centre->addWidget(body, 1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    QLabel* title = wrapped_label(body, qtext(content.title), 24);
    title->setObjectName(QStringLiteral("about_title"));
    set_bold(title);
    column->addWidget(title);
    // Starts empty. The first render always fills it, because shown_language_ starts unset and so
    // differs from any language.
    credit_ = wrapped_label(body, {}, 14);
    credit_->setObjectName(QStringLiteral("about_credit"));
    column->addWidget(credit_);
    column->addSpacing(10);
    for (const std::string& line : content.contacts) {
        QLabel* contact = wrapped_label(body, qtext(line), 14);
        contact->setObjectName(QStringLiteral("about_contact"));
        contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(contact);
    }
    if (content.channel) {
        auto* channel = new QPushButton(button_text(qtext(content.channel->label)), body);
        channel->setObjectName(QStringLiteral("about_channel"));
        QObject::connect(channel, &QPushButton::clicked, body,
                         [this, url = content.channel->url] { send_(msg::OpenWithLauncher{url}); });
        column->addWidget(channel, 0, Qt::AlignLeft);
    }
    column->addStretch(1);
    outer_->setWidget(page);
}

// The widgets belong to the pane column once installed.
AboutPane::~AboutPane() = default;

QWidget* AboutPane::widget() { return outer_; }

void AboutPane::render(const App& app) {
    // Skipping an unchanged language keeps each render from setting the label again.
    if (shown_language_ == app.locale.language) return;
    shown_language_ = app.locale.language;
    sync_text(credit_, qtext(tr(app.locale.translations, app.locale.language, "about_credit")));
}

}  // namespace corvane::ui
