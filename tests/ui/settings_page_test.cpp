// The settings page offscreen, wired to the update step as the runtime wires
// it: every input shows the page record, also after an edit it refuses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "settings/translations.h"
#include "support/board_app.h"
#include "support/qt_application.h"
#include "ui/settings_slot_pane.h"

namespace corvane {
namespace {

class SettingsPageView : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qt_application();
        host_ = std::make_unique<QWidget>();
        new QVBoxLayout(host_.get());
        host_->resize(480, 700);
        pane_ = std::make_unique<ui::SettingsSlotPane>([this](Message message) {
            sent_.push_back(message);
            (void)app_.update(std::move(message));
            pane_->render(app_);
        });
        host_->layout()->addWidget(pane_->widget());
        host_->show();
        QApplication::setActiveWindow(host_.get());
        pane_->render(app_);
    }
    void TearDown() override {
        host_.reset();
        pane_.reset();  // its widgets went with the host
    }

    template <typename T>
    T* child(const char* name) const {
        T* found = host_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Types into a focused input key by key, as a user does.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    static void backspace(QLineEdit* edit, int times) {
        edit->setFocus();
        for (int i = 0; i < times; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
        }
    }

    testing::SourceTranslations translations_;
    App app_ = testing::boot_state_app();
    std::unique_ptr<QWidget> host_;
    std::unique_ptr<ui::SettingsSlotPane> pane_;
    std::vector<Message> sent_;
};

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

TEST_F(SettingsPageView, RefusedAndRewrittenNumbersAreUndoneInTheInputAtOnce) {
    QLineEdit* pdf = child<QLineEdit>("pdf_pages_edit");
    pdf->setFocus();
    pdf->selectAll();
    type(pdf, "12a");
    EXPECT_EQ(app_.settings_tab.pdf_pages, "12");
    EXPECT_EQ(pdf->text(), "12");
    type(pdf, "3");
    EXPECT_EQ(pdf->text(), "123");

    QLineEdit* limit = child<QLineEdit>("results_limit_edit");
    limit->selectAll();
    type(limit, "007");
    EXPECT_EQ(limit->text(), "7");
    backspace(limit, 1);
    EXPECT_EQ(limit->text(), "0");
    EXPECT_EQ(app_.settings_tab.results_limit, "0");
}

TEST_F(SettingsPageView, WidgetsSendThePagesMessagesAndANewLanguageRelabelsThePage) {
    QComboBox* languages = child<QComboBox>("language_box");
    ASSERT_EQ(languages->count(), 6);
    EXPECT_EQ(languages->itemText(3).toStdString(), tr(Language::English, "french"));
    emit languages->activated(3);
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(
        sent_.back(),
        Message(msg::Settings{settings_msg::LanguageSelected{tr(Language::English, "french"), Language::French}}));
    EXPECT_EQ(child<QPushButton>("settings_save")->text().toStdString(), tr(Language::French, "save"));
    EXPECT_EQ(languages->itemText(3).toStdString(), tr(Language::French, "french"));

    emit child<QComboBox>("board_theme_box")->activated(15);
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::BoardThemeSelected{BoardTheme::Enby}}));

    type(child<QLineEdit>("engine_path_edit"), "x");
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::EnginePathChanged{app_.settings_tab.engine_path}}));
    EXPECT_TRUE(app_.settings_tab.engine_path.ends_with("x"));

    child<QPushButton>("settings_save")->click();
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::Save{}}));
    child<QPushButton>("pgn_path_select")->click();
    EXPECT_EQ(sent_.back(), Message(msg::Settings{settings_msg::PickPgnDatabase{}}));
}

}  // namespace
}  // namespace corvane
