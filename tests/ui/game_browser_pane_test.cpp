// The game browser offscreen: the listed games follow the library and the
// search, a click opens the game it shows, and the buttons and search field
// send their messages.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTableView>

#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "games/pgn_games.h"
#include "support/pane_host.h"
#include "support/qt_application.h"
#include "ui/game_browser_pane.h"

namespace corvane {
namespace {

// Three games in library order 0, 1 and 2: only game 0 carries an Elo tag, games 1 and 2 share the
// same two players with the colours swapped, and no game has an opening tag, so the opening column
// can only come from the moves.
const char* const kLibrary =
    "[Event \"Tata Steel\"]\n[Date \"2023.01.14\"]\n[White \"Carlsen, Magnus\"]\n[WhiteElo \"2859\"]\n"
    "[Black \"Giri, Anish\"]\n[Result \"1/2-1/2\"]\n\n1. e4 c5 2. Nf3 d6 1/2-1/2\n\n"
    "[Event \"Club\"]\n[Date \"2022.05.01\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"1-0\"]\n\n"
    "1. d4 f5 2. c4 Nf6 1-0\n\n"
    "[Event \"Club\"]\n[Date \"2023.06.11\"]\n[White \"Ben\"]\n[Black \"Anna\"]\n[Result \"0-1\"]\n\n"
    "1. c4 e5 2. Nc3 Nf6 0-1\n";

// The pane sits in a 500 by 600 host; app_, pane_, sent_, host_ and child<>() come from PaneHost,
// and sent_ collects every message the pane emits.
class GameBrowserPaneWidget : public testing::PaneHost<ui::GameBrowserPane> {
protected:
    GameBrowserPaneWidget() : PaneHost(QSize(500, 600)) {}
    void SetUp() override {
        PaneHost::SetUp();
        // Each test starts from these three games; the assertion stops the test if parsing yields
        // any other count, since every row and index below assumes three.
        app_.library.game_list = parse_pgn_games(kLibrary);
        ASSERT_EQ(app_.library.game_list.size(), 3u);
    }
    // Reads the text the table's model reports for a listed row, which after a search is not the
    // library index.
    QString cell(int row, int column) const {
        const QAbstractItemModel* model = child<QTableView>("browser_games")->model();
        return model->data(model->index(row, column)).toString();
    }
    // Clicks the centre of column 2 of a listed row by sending press then release straight to the
    // viewport, where QTableView takes its mouse input; the release holds no button, as a real one
    // does.
    void click_row(int row) {
        QTableView* table = child<QTableView>("browser_games");
        const QPointF at = table->visualRect(table->model()->index(row, 2)).center();
        const QPointF global = table->viewport()->mapToGlobal(at);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(table->viewport(), &event);
        }
    }
};

TEST_F(GameBrowserPaneWidget, ListsEveryGameAndOpensTheOneClicked) {
    // Nothing is listed until render reads app_, so each test renders before looking at the table.
    pane_->render(app_);
    QTableView* table = child<QTableView>("browser_games");
    ASSERT_EQ(table->model()->rowCount(), 3);
    // Row 0 shows a one-based number with a dot, only the year of the date, White with the Elo in
    // brackets, the result, Black, and an opening code worked out from 1. e4 c5.
    const std::vector<QString> first = {cell(0, 0), cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4), cell(0, 5)};
    EXPECT_EQ(first, (std::vector<QString>{"1.", "2023", "Carlsen, Magnus (2859)", "1/2-1/2", "Giri, Anish", "B20"}));
    // Game 1 has no opening tag either; its code comes from 1. d4 f5.
    EXPECT_EQ(cell(1, 5), QStringLiteral("A80"));
    EXPECT_EQ(child<QLabel>("browser_count")->text(), QString::fromUtf8("📊 Loaded Games: 3"));
    // With rows listed, the empty-list label must be hidden.
    EXPECT_TRUE(child<QLabel>("browser_empty")->isHidden());

    // Exactly one message shows that the press alone sends nothing and the release does not send
    // twice.
    click_row(1);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.back(), Message(msg::SelectGame{GameSource::Library, 1}));
}

TEST_F(GameBrowserPaneWidget, SearchListsMatchesUnderTheirOwnNumbers) {
    // The search text is in capitals yet matches games 1 and 2, so matching ignores case.
    app_.library.game_search_text = "ANNA";
    pane_->render(app_);
    // listed() holds the library index of each shown row; row 0 then reads "2.", its library
    // number plus one, not its row number.
    EXPECT_EQ(pane_->listed(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(cell(0, 0), QStringLiteral("2."));
    // Listed row 1 maps through listed() to library game 2, and that index is what SelectGame
    // carries.
    click_row(1);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.back(), Message(msg::SelectGame{GameSource::Library, 2}));

    // No game matches, so the table is empty and the label gives the no-match text.
    app_.library.game_search_text = "2021";
    pane_->render(app_);
    EXPECT_EQ(child<QTableView>("browser_games")->model()->rowCount(), 0);
    EXPECT_FALSE(child<QLabel>("browser_empty")->isHidden());
    EXPECT_EQ(child<QLabel>("browser_empty")->text(), QStringLiteral("No matching games found."));

    // A new library is listed even under the same search.
    app_.library.game_list = parse_pgn_games(
        "[Event \"Open\"]\n[Date \"2021.03.02\"]\n[White \"Eve\"]\n[Black \"Finn\"]\n[Result \"*\"]\n\n1. b3 *\n");
    // With the search text unchanged, the new one-game library is filtered afresh: its 2021 date
    // matches, it is listed as index 0, and 1. b3 gives its opening code.
    pane_->render(app_);
    EXPECT_EQ(pane_->listed(), std::vector<std::size_t>{0});
    EXPECT_EQ(cell(0, 5), QStringLiteral("A01"));
    EXPECT_TRUE(child<QLabel>("browser_empty")->isHidden());

    // An empty library under an empty search shows a different text from a search that matches
    // nothing.
    app_.library.game_list.clear();
    app_.library.game_search_text.clear();
    pane_->render(app_);
    EXPECT_FALSE(child<QLabel>("browser_empty")->isHidden());
    EXPECT_EQ(child<QLabel>("browser_empty")->text(), QStringLiteral("No entries loaded in local schema."));
}

// The file named is the one whose games are listed, whatever the settings
// say; a source cut short says how many games were kept.
TEST_F(GameBrowserPaneWidget, NamesTheFileWhoseGamesAreListed) {
    // The file label follows library_source and takes only the file name from its path; with
    // library_more_games set, the count reads "first 3 games", the number of games kept.
    app_.settings_tab.applied.pgn_database_path.reset();
    app_.library.library_source = "/home/ana/chess/club.pgn";
    app_.library.library_more_games = true;
    pane_->render(app_);
    EXPECT_EQ(child<QLabel>("browser_file")->text(), QString::fromUtf8("📂 File Name: club.pgn"));
    EXPECT_EQ(child<QLabel>("browser_count")->text(), QString::fromUtf8("📊 Loaded Games: first 3 games"));

    // The reverse case: a settings path alone does not name a file, and without library_more_games
    // the count is the plain number.
    app_.settings_tab.applied.pgn_database_path = "/home/ana/chess/other.pgn";
    app_.library.library_source.clear();
    app_.library.library_more_games = false;
    pane_->render(app_);
    EXPECT_EQ(child<QLabel>("browser_file")->text(), QString::fromUtf8("📂 File Name: No file loaded"));
    EXPECT_EQ(child<QLabel>("browser_count")->text(), QString::fromUtf8("📊 Loaded Games: 3"));
}

// Numbers of four digits show whole in their column.
TEST_F(GameBrowserPaneWidget, LongRowNumbersAreNotCut) {
    // Copying game 0 three thousand times gives a last row numbered "3000.", five characters wide.
    const auto one = app_.library.game_list[0];
    app_.library.game_list.assign(3000, one);
    pane_->render(app_);
    // Lets the pending layout pass size the columns before the width is read.
    QCoreApplication::processEvents();
    QTableView* table = child<QTableView>("browser_games");
    const QString number = cell(2999, 0);
    EXPECT_EQ(number, QStringLiteral("3000."));
    QFont font;
    font.setPixelSize(12);
    // The number column must fit the text at a 12-pixel font plus 8 pixels; at four digits a
    // narrower column would cut it.
    EXPECT_GE(table->columnWidth(0), QFontMetrics(font).horizontalAdvance(number) + 8);
}

// The paste box sends what the user types and shows what a fetch put there,
// never over the user's own typing.
TEST_F(GameBrowserPaneWidget, ThePasteBoxHoldsTheLibraryText) {
    auto* box = child<QPlainTextEdit>("browser_paste_text");
    app_.library.library_pgn_text = "1. e4 e5";
    // Render copies the library text into the box, and the check of sent_ shows that this copy
    // sends no message.
    pane_->render(app_);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("1. e4 e5"));
    EXPECT_TRUE(sent_.empty());

    // Key events count as typing only in the active window with the focus on the box, and focus
    // arrives through the event loop, hence the wait.
    QApplication::setActiveWindow(host_.get());
    box->setFocus();
    ASSERT_TRUE(testing::wait_until([box] { return box->hasFocus(); }));
    // With the cursor at the end, the space is appended, so the message carries the whole text,
    // not just the key.
    box->moveCursor(QTextCursor::End);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(box, &press);
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(sent_.back(), Message(msg::LibraryPgnTextChanged{"1. e4 e5 "}));
    // After the user has typed, a render with other library text leaves the typed text in place.
    app_.library.library_pgn_text = "something else";
    pane_->render(app_);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("1. e4 e5 "));
}

TEST_F(GameBrowserPaneWidget, ControlsSendTheirMessages) {

    QLineEdit* search = child<QLineEdit>("browser_search");
    QApplication::setActiveWindow(host_.get());
    search->setFocus();
    ASSERT_TRUE(testing::wait_until([search] { return search->hasFocus(); }));
    // Each keypress sends the whole field text so far, one message per key: "B" and then "Be".
    for (const QChar c : QStringLiteral("Be")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(search, &press);
    }
    EXPECT_EQ(sent_, (std::vector<Message>{msg::GameSearchChanged{"B"}, msg::GameSearchChanged{"Be"}}));

    // A refresh never overwrites what is being typed, and sends nothing.
    pane_->render(app_);
    EXPECT_EQ(search->text(), QStringLiteral("Be"));
    EXPECT_EQ(sent_.size(), 2u);

    // Cleared so only the two clicks are checked, in the order they are made.
    sent_.clear();
    child<QPushButton>("browser_open_file")->click();
    child<QPushButton>("browser_paste")->click();
    EXPECT_EQ(sent_, (std::vector<Message>{msg::OpenPgnFileDialog{}, msg::LoadLibraryPgnText{}}));
}

}  // namespace
}  // namespace corvane
