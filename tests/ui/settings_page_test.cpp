// The settings page offscreen, wired to the update step as the runtime wires
// it: every input shows the page record, also after an edit it refuses.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "settings/translations.h"
#include "support/pane_host.h"
#include "ui/settings_slot_pane.h"

namespace corvane {
namespace {

// Hosts the settings pane in a 480 x 700 window and starts it from the boot state, rendered once
// in SetUp.
class SettingsPageView : public testing::PaneHost<ui::SettingsSlotPane> {
protected:
    SettingsPageView() : PaneHost(QSize(480, 700), testing::boot_state_app()) {}
    void SetUp() override {
        PaneHost::SetUp();
        // The tests move focus between inputs, and leaving an input is what makes it show the
        // stored value, so the host must be the active window.
        QApplication::setActiveWindow(host_.get());
        pane_->render(app_);
    }
    // Wired as the runtime wires it: each message updates the state, which is shown again.
    ui::MessageSink sink() override {
        // Each message is recorded, applied to the state and followed by a re-render. The task
        // returned by update is discarded, so no worker runs and only the state change is seen.
        return [this](Message message) {
            sent_.push_back(message);
            (void)app_.update(std::move(message));
            pane_->render(app_);
        };
    }

    // Types into a focused input key by key, as a user does.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        for (const QChar c : text) {
            // Key code 0 with text, so the line edit inserts the character as typed text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    static void backspace(QLineEdit* edit, int times) {
        edit->setFocus();
        for (int i = 0; i < times; ++i) {
            // Backspace removes the selection if there is one, otherwise the character before the
            // cursor.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
        }
    }

    testing::SourceTranslations translations_;
};

// Every shown field is set before a single render. A null pgn_path shows as empty text, and the
// token input is in password mode while text() still holds the raw token.
TEST_F(SettingsPageView, ShowsThePageRecord) {
    SettingsTab& page = app_.settings_tab;
    page.engine_path = "/usr/games/stockfish";
    page.pgn_path = std::nullopt;
    page.api_token = "lip_secret";
    page.piece_theme = PieceTheme::FontAlpha;
    page.board_theme = BoardTheme::Enby;
    page.results_limit = "250";
    page.status = "done";
    pane_->render(app_);

    EXPECT_EQ(child<QLineEdit>("engine_path_edit")->text(), "/usr/games/stockfish");
    EXPECT_EQ(child<QLineEdit>("pgn_path_edit")->text(), "");
    EXPECT_EQ(child<QLineEdit>("api_token_edit")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>("api_token_edit")->text(), "lip_secret");
    EXPECT_EQ(child<QComboBox>("piece_theme_box")->currentText(), "Paper - chess alpha");
    EXPECT_EQ(child<QComboBox>("board_theme_box")->currentText(), "NB colors");
    EXPECT_EQ(child<QComboBox>("piece_theme_box")->count(), 13);
    EXPECT_EQ(child<QComboBox>("board_theme_box")->count(), 16);
    EXPECT_EQ(child<QLineEdit>("results_limit_edit")->text(), "250");
    EXPECT_EQ(child<QLineEdit>("results_limit_edit")->placeholderText(), "250");
    EXPECT_EQ(child<QLabel>("settings_status")->text(), "done");
}

// The number inputs refuse what cannot become a number without moving the
// cursor; an emptied input stays empty while typed into (it stood for "0",
// and the next digit went in front of that "0": 7 became 70); leaving an
// input shows the value in use.
TEST_F(SettingsPageView, NumberInputsKeepTheCursorAndShowTheValueInUseWhenLeft) {
    QLineEdit* pdf = child<QLineEdit>("pdf_pages_edit");
    QLineEdit* limit = child<QLineEdit>("results_limit_edit");
    const struct {
        const char* name;
        QLineEdit* edit;
        const char* typed;
        const char* shown_while_typing;
        std::string SettingsTab::*field;
        const char* kept;
        const char* shown_when_left;
    } cases[] = {
        {"pdf: emptied, then 7", pdf, "7", "7", &SettingsTab::pdf_pages, "7", "7"},
        {"pdf: emptied, then -5", pdf, "-5", "-5", &SettingsTab::pdf_pages, "-5", "-5"},
        {"pdf: a letter is refused", pdf, "12a", "12", &SettingsTab::pdf_pages, "12", "12"},
        {"pdf: emptied and left", pdf, "", "", &SettingsTab::pdf_pages, "0", "0"},
        {"pdf: a lone sign and left", pdf, "-", "-", &SettingsTab::pdf_pages, "0", "0"},
        {"limit: emptied, then 7", limit, "7", "7", &SettingsTab::results_limit, "7", "7"},
        {"limit: leading zeros", limit, "007", "007", &SettingsTab::results_limit, "7", "7"},
        {"limit: no sign", limit, "-5", "5", &SettingsTab::results_limit, "5", "5"},
        {"limit: emptied and left", limit, "", "", &SettingsTab::results_limit, "0", "0"},
    };
    // Each case selects all and erases, types, then checks the text, the cursor and the stored
    // field. It then moves focus to the engine path input to see the text shown after leaving. For
    // example, "-5" into the limit loses the refused sign and keeps "5", and "007" stays as typed
    // but is stored as "7".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit->setFocus();
        c.edit->selectAll();
        backspace(c.edit, 1);
        EXPECT_EQ(c.edit->text(), "");
        type(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.shown_while_typing));
        // The cursor must stay at the end after every keystroke; a re-render that replaced the
        // text would otherwise move it.
        EXPECT_EQ(c.edit->cursorPosition(), c.edit->text().size());
        // The member pointer picks which SettingsTab field this case checks.
        EXPECT_EQ(app_.settings_tab.*c.field, c.kept);
        child<QLineEdit>("engine_path_edit")->setFocus();
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.shown_when_left));
    }

    // Typing in the middle leaves the cursor after the new digit.
    pdf->setFocus();
    // Selecting all makes the typed digits replace the previous case's value.
    pdf->selectAll();
    type(pdf, "123");
    // With the cursor placed between "1" and "23", typing 9 gives "1923" with the cursor at 2,
    // just after the new digit.
    pdf->setCursorPosition(1);
    type(pdf, "9");
    EXPECT_EQ(pdf->text(), "1923");
    EXPECT_EQ(pdf->cursorPosition(), 2);
    EXPECT_EQ(app_.settings_tab.pdf_pages, "1923");
}

TEST_F(SettingsPageView, WidgetsSendThePagesMessagesAndANewLanguageRelabelsThePage) {
    QComboBox* languages = child<QComboBox>("language_box");
    ASSERT_EQ(languages->count(), 6);
    EXPECT_EQ(languages->itemText(3).toStdString(), tr(testing::source_translations(), Language::English, "french"));
    // activated is the user-choice signal, so emitting it runs the same path a pick does. The
    // message carries both the item's label and the language.
    emit languages->activated(3);
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(
        sent_.back(),
        Message(msg::Settings{settings_msg::LanguageSelected{tr(testing::source_translations(), Language::English, "french"), Language::French}}));
    // The sink re-renders after the update, so the button and the list items already show the
    // French texts.
    EXPECT_EQ(child<QPushButton>("settings_save")->text().toStdString(), tr(testing::source_translations(), Language::French, "save"));
    EXPECT_EQ(languages->itemText(3).toStdString(), tr(testing::source_translations(), Language::French, "french"));

    // Index 15 is the last of the 16 board themes.
    emit child<QComboBox>("board_theme_box")->activated(15);
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::BoardThemeSelected{BoardTheme::Enby}}));

    type(child<QLineEdit>("engine_path_edit"), "x");
    // One typed "x" sends the whole new path, which the sink has already stored, so the expected
    // message is built from the stored field.
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::EnginePathChanged{app_.settings_tab.engine_path}}));
    EXPECT_TRUE(app_.settings_tab.engine_path.ends_with("x"));

    child<QPushButton>("settings_save")->click();
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::Save{}}));
    child<QPushButton>("pgn_path_select")->click();
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::PickPgnDatabase{}}));
}

}  // namespace
}  // namespace corvane
