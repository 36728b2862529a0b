// The download and about panes offscreen: what they show for a state and the
// messages their widgets send.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "support/pane_host.h"
#include "support/qt_application.h"
#include "ui/about_pane.h"
#include "ui/download_games_pane.h"
#include "window/version_info.h"

namespace corvane {
namespace {

// The text a button draws: "&&" is one "&"; a lone "&" is not drawn (it
// underlines the next character, the shortcut key).
QString drawn_text(const QString& text) {
    QString drawn;
    // "&&" keeps one "&" and skips its partner, and a lone "&" is dropped. For example, "Tips &&
    // Tricks" gives "Tips & Tricks", "&Fetch" gives "Fetch", and a trailing "&" gives nothing.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            drawn += text[i];
        else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            drawn += text[++i];
    }
    return drawn;
}

// A 480×600 host over the booted default state, shared by the download and about tests.
class PaneHost : public testing::PaneWindow {
protected:
    PaneHost() : PaneWindow(QSize(480, 600), testing::boot_state_app()) {}

    // This is visibility relative to the host, so it holds whether or not the host is on screen. A
    // missing widget counts as not shown.
    [[nodiscard]] bool shown(const char* name) const {
        QWidget* widget = child<QWidget>(name);
        return widget && widget->isVisibleTo(host_.get());
    }
};

// Each test starts with the pane built on the host's sink, placed in the host and rendered once
// from the default state.
class DownloadGamesPaneWidget : public PaneHost {
protected:
    void SetUp() override {
        PaneHost::SetUp();
        pane_ = std::make_unique<ui::DownloadGamesPane>(sink());
        show_in_host(pane_->widget());
        pane_->render(app_);
    }
    std::unique_ptr<ui::DownloadGamesPane> pane_;
};

TEST_F(DownloadGamesPaneWidget, EachEditSendsTheWholeNameAndTheInputFollowsTheState) {
    QLineEdit* user = child<QLineEdit>("lichess_user");
    ASSERT_NE(user, nullptr);
    user->setFocus();
    // Each key press carries its character as text, with no key code. The input includes a leading
    // space and a non-ASCII letter to show they pass through untouched.
    for (const QChar c : QStringLiteral(" fé")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(user, &press);
    }
    // Every edit sends the whole text so far, not the new character.
    EXPECT_EQ(sent_, (std::vector<Message>{msg::LichessUserChanged{" "}, msg::LichessUserChanged{" f"},
                                           msg::LichessUserChanged{" fé"}}));

    user->clearFocus();
    app_.fetchers.lichess_fetch_user = "fennrow";
    app_.fetchers.chesscom_fetch_user = "Marevo";
    pane_->render(app_);
    EXPECT_EQ(user->text(), QStringLiteral("fennrow"));
    EXPECT_EQ(child<QLineEdit>("chesscom_user")->text(), QStringLiteral("Marevo"));
    // Setting the inputs from the state sends nothing, so the count stays at the three edits.
    EXPECT_EQ(sent_.size(), 3u);  // a refresh is not an edit
}

TEST_F(DownloadGamesPaneWidget, AFetchingFormShowsTheWaitingTextInsteadOfItsButton) {
    EXPECT_TRUE(shown("lichess_fetch"));
    EXPECT_FALSE(shown("lichess_waiting"));
    // A click only sends the fetch message, and the pane's look changes only once the state's
    // fetching flags do.
    child<QPushButton>("lichess_fetch")->click();
    child<QPushButton>("chesscom_fetch")->click();
    EXPECT_EQ(sent_, (std::vector<Message>{msg::FetchLichessGames{}, msg::FetchChessComGames{}}));

    // Each site's flag swaps only its own form: the other site's button stays.
    app_.fetchers.lichess_fetching = true;
    pane_->render(app_);
    EXPECT_FALSE(shown("lichess_fetch"));
    EXPECT_TRUE(shown("lichess_waiting"));
    EXPECT_EQ(child<QLabel>("lichess_waiting")->text(),
              QString::fromUtf8("⏳ Fetching games from Lichess APIs... Please wait..."));
    EXPECT_TRUE(shown("chesscom_fetch"));

    app_.fetchers.chesscom_fetching = true;
    pane_->render(app_);
    EXPECT_FALSE(shown("chesscom_fetch"));
    EXPECT_TRUE(shown("chesscom_waiting"));

    app_.fetchers.lichess_fetching = app_.fetchers.chesscom_fetching = false;
    pane_->render(app_);
    EXPECT_TRUE(shown("lichess_fetch"));
    EXPECT_TRUE(shown("chesscom_fetch"));
    EXPECT_FALSE(shown("chesscom_waiting"));
}

TEST_F(DownloadGamesPaneWidget, ARunningFetchCanBeCancelledFromItsForm) {
    EXPECT_FALSE(shown("lichess_cancel"));
    EXPECT_FALSE(shown("chesscom_cancel"));
    // The cancel button exists only while that site's fetch runs. Its message names the site it
    // stops.
    app_.fetchers.lichess_fetching = true;
    pane_->render(app_);
    EXPECT_TRUE(shown("lichess_cancel"));
    EXPECT_FALSE(shown("chesscom_cancel"));
    EXPECT_EQ(child<QPushButton>("lichess_cancel")->text(), QStringLiteral("Cancel"));
    child<QPushButton>("lichess_cancel")->click();
    app_.fetchers.chesscom_fetching = true;
    pane_->render(app_);
    child<QPushButton>("chesscom_cancel")->click();
    EXPECT_EQ(sent_, (std::vector<Message>{msg::CancelGamesFetch{msg::FetchSite::Lichess},
                                           msg::CancelGamesFetch{msg::FetchSite::ChessCom}}));
    app_.fetchers.lichess_fetching = app_.fetchers.chesscom_fetching = false;
    pane_->render(app_);
    EXPECT_FALSE(shown("lichess_cancel"));
    EXPECT_FALSE(shown("chesscom_cancel"));
}

// The default stored colour is 0, which the radios show as White.
TEST_F(DownloadGamesPaneWidget, TheColourRadiosShowTheStoredChoice) {
    EXPECT_TRUE(child<QRadioButton>("lichess_white")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("chesscom_white")->isChecked());

    child<QRadioButton>("chesscom_black")->click();
    // Black is sent as colour 1.
    EXPECT_EQ(sent_, std::vector<Message>{msg::SetChessComColor{1}});
    // Render sets the radios from the stored value, undoing the click.
    pane_->render(app_);  // not stored yet: the form still shows White
    EXPECT_TRUE(child<QRadioButton>("chesscom_white")->isChecked());

    app_.fetchers.lichess_fetch_color = 1;
    pane_->render(app_);
    EXPECT_TRUE(child<QRadioButton>("lichess_black")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("lichess_white")->isChecked());
    child<QRadioButton>("lichess_white")->click();
    EXPECT_EQ(sent_.back(), Message(msg::SetLichessColor{0}));
}

TEST_F(DownloadGamesPaneWidget, AStatusLineShowsOnlyWhenThereIsAStatus) {
    EXPECT_FALSE(shown("lichess_status"));
    EXPECT_FALSE(shown("chesscom_status"));
    // The status holds markup on purpose: the label must show it as plain text, tags and all, not
    // interpret it.
    app_.fetchers.lichess_fetch_status = "Fetching last 1000 games for <b>x</b>...";
    pane_->render(app_);
    EXPECT_TRUE(shown("lichess_status"));
    EXPECT_EQ(child<QLabel>("lichess_status")->text(), QStringLiteral("Fetching last 1000 games for <b>x</b>..."));
    EXPECT_EQ(child<QLabel>("lichess_status")->textFormat(), Qt::PlainText);
    EXPECT_FALSE(shown("chesscom_status"));
    // An empty status hides the line again.
    app_.fetchers.lichess_fetch_status.clear();
    pane_->render(app_);
    EXPECT_FALSE(shown("lichess_status"));
}

// Enter in a name field submits its form, as the fetch button does; while
// the fetch runs (its button hidden) Enter starts no second one.
TEST_F(DownloadGamesPaneWidget, EnterInANameFieldFetchesUnlessAFetchRuns) {
    // Each press focuses the field first, then sends a key event with no text.
    const auto press = [this](const char* field, Qt::Key key) {
        QLineEdit* input = child<QLineEdit>(field);
        ASSERT_NE(input, nullptr);
        input->setFocus();
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(input, &event);
    };
    // Both keys submit, and the state is reset at the top of each pass so the passes do not affect
    // each other.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        sent_.clear();
        app_.fetchers.lichess_fetching = app_.fetchers.chesscom_fetching = false;
        pane_->render(app_);
        press("lichess_user", key);
        press("chesscom_user", key);
        EXPECT_EQ(sent_, (std::vector<Message>{msg::FetchLichessGames{}, msg::FetchChessComGames{}}));

        sent_.clear();
        // With both fetches running the buttons are hidden, and Enter must send nothing.
        app_.fetchers.lichess_fetching = app_.fetchers.chesscom_fetching = true;
        pane_->render(app_);
        press("lichess_user", key);
        press("chesscom_user", key);
        EXPECT_EQ(sent_, std::vector<Message>{});
    }
}

// A separate name for the about-pane tests, on the same host.
class AboutPaneWidget : public PaneHost {};

// A button reads a lone "&" as a shortcut marker: it would show "Fetch
// _Analyze Games" and answer Alt+A. Fixed texts and outside texts alike are
// shown whole and give no shortcut.
TEST_F(PaneHost, AnAmpersandOnAButtonIsShownAndMakesNoShortcut) {
    // Both panes share one host. The channel label carries a lone "&" taken from the contact data
    // rather than fixed text.
    ui::DownloadGamesPane download(sink());
    ui::AboutPane about(sink(), MakerContact{"", " ", "Tips & Tricks", "https://video.example/@corvane"});
    show_in_host(download.widget());
    show_in_host(about.widget());
    download.render(app_);
    about.render(app_);
    const struct {
        const char* button;
        const char* shown;
    } cases[] = {
        {"lichess_fetch", "📥 Fetch & Analyze Games"},
        {"about_channel", "Tips & Tricks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QPushButton* button = child<QPushButton>(c.button);
        ASSERT_NE(button, nullptr);
        // An empty shortcut shows that no "&" became a mnemonic. Drawn text equal to the expected
        // string shows the "&" was doubled in the button text.
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->shortcut().toString().toStdString();
        EXPECT_EQ(drawn_text(button->text()), QString::fromUtf8(c.shown));
    }
}

// Empty contact data must give the title with the build's version, a real credit line, no contact
// labels and no channel button.
TEST_F(AboutPaneWidget, ShowsTheProgramAndOnlyTheContactsTheBuildNames) {
    ui::AboutPane pane(sink(), MakerContact{});
    show_in_host(pane.widget());
    pane.render(app_);
    EXPECT_EQ(child<QLabel>("about_title")->text(), QStringLiteral("Corvane v") + QString::fromLatin1(corvane_version));
    const QString credit = child<QLabel>("about_credit")->text();
    EXPECT_FALSE(credit.isEmpty());
    EXPECT_NE(credit, QStringLiteral("about_credit"));
    // Contact labels all share one object name, so they are found as a list.
    EXPECT_TRUE(host_->findChildren<QLabel*>(QStringLiteral("about_contact")).isEmpty());
    EXPECT_EQ(host_->findChild<QPushButton*>(QStringLiteral("about_channel")), nullptr);
}

TEST_F(AboutPaneWidget, TheChannelButtonOpensTheChannelWithTheLauncher) {
    ui::AboutPane pane(sink(), MakerContact{"+44 20 7946 0958", "hello@corvane.example", "Corvane on video",
                                            "https://video.example/@corvane"});
    show_in_host(pane.widget());
    pane.render(app_);
    // The contacts come in a fixed order: phone then email, each with its icon prefix.
    QStringList lines;
    for (QLabel* label : host_->findChildren<QLabel*>(QStringLiteral("about_contact"))) lines << label->text();
    EXPECT_EQ(lines,
              (QStringList{QString::fromUtf8("📞 +44 20 7946 0958"), QString::fromUtf8("✉ hello@corvane.example")}));
    QPushButton* channel = child<QPushButton>("about_channel");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->text(), QStringLiteral("Corvane on video"));
    channel->click();
    // The button does not open anything itself; it sends the address to the launcher through a
    // message.
    EXPECT_EQ(sent_, std::vector<Message>{msg::OpenWithLauncher{"https://video.example/@corvane"}});
}

TEST(AboutContent, AChannelNeedsALabelAndAWebAddress) {
    const struct {
        const char* name;
        const char* url;
        bool shown;
    } cases[] = {
        {"Corvane", "https://video.example/c", true},
        {"", "https://video.example/c", false},
        {"Corvane", "", false},
        {"Corvane", "http://video.example/c", false},
        {"Corvane", "file:///etc/passwd", false},
        {"Corvane", "https://video.example/a b", false},
        {"Corvane", "https://", false},
    };
    // A channel is shown only when the label is non-empty and the address is https with a host and
    // no spaces. The cases reject an empty label, http, file, a space, and a bare scheme.
    for (const auto& c : cases)
        EXPECT_EQ(about_content(MakerContact{"", " ", c.name, c.url}).channel.has_value(), c.shown) << c.url;
    // Empty and whitespace-only phone and email fields both give no contacts.
    EXPECT_TRUE(about_content(MakerContact{"", " ", "", ""}).contacts.empty());
}

}  // namespace
}  // namespace corvane
