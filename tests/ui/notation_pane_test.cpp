// The notation pane offscreen: what it shows for a state and the messages
// its widgets send.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QCoreApplication>

#include <vector>

#include "chess/fen.h"
#include "core/app.h"
#include "core/message.h"
#include "support/pane_host.h"
#include "support/qt_application.h"
#include "ui/notation_pane.h"

namespace corvane {
namespace {

// Fixture that hosts a NotationPane in a 480x560 host and starts every test in Analysis mode; the
// last test switches to VsEngine to check that the report hides.
class NotationPaneWidget : public testing::PaneHost<ui::NotationPane> {
protected:
    NotationPaneWidget() : PaneHost(QSize(480, 560)) { app_.board_mode = BoardMode::Analysis; }
};

// One played move and two redo moves make three buttons, so move_2 is the third button and its
// click sends GoToMove{3}: the button's index plus one.
TEST_F(NotationPaneWidget, MoveButtonsJumpToTheirPositionAndFollowTheList) {
    app_.game.display_moves = {"e4"};
    app_.game.display_moves_redo = {"Nf3", "e5"};
    pane_->render(app_);
    QPushButton* third = child<QPushButton>("move_2");
    ASSERT_NE(third, nullptr);
    third->click();
    // Exactly one message is expected, so rendering sent nothing and only the click did.
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.back(), Message(msg::GoToMove{3}));

    // Stepping forward rebuilds the rows; the old buttons go.
    app_.game.display_moves = {"e4", "e5", "Nf3"};
    // Once the redo moves are played into display_moves, the redo list is empty.
    app_.game.display_moves_redo.clear();
    // move_labels is keyed by move index: the entry at 2 tags the third move, so it appears on
    // button move_2.
    app_.game.move_labels = {{2, "Blunder"}};
    pane_->render(app_);
    // The rows are rebuilt, so wait until only one move_2 is found and the old row's button has
    // gone before its labels are read.
    ASSERT_TRUE(testing::wait_until([&] { return host_->findChildren<QPushButton*>("move_2").size() == 1; }));
    // The button's labels are its move text, then the tag: two in all, with the tag second.
    const auto labels = child<QPushButton>("move_2")->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[1]->text(), QStringLiteral("Blunder"));
}

// A game set up with Black to move at move 8 reads "8. ... Be7", "9. f4",
// as its saved PGN does: the number labels and buttons share their rows so.
TEST_F(NotationPaneWidget, AGameFromBlackToMoveIsNumberedFromItsPosition) {
    // The FEN has Black to move ("b") at full move 8, so the first listed move is Black's eighth
    // and the second is White's ninth.
    const auto start = chess::parse_fen("r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8");
    ASSERT_TRUE(start.ok());
    // The game's first position decides how the moves are numbered.
    app_.game.history = {*start};
    app_.game.display_moves = {"Be7", "f4"};
    pane_->render(app_);
    // move_1 exists only after the rows are rebuilt for the new game.
    ASSERT_TRUE(testing::wait_until([&] { return host_->findChildren<QPushButton*>("move_1").size() == 1; }));
    // Each row's texts in order, as the row's layout holds them.
    const auto row_of = [](QWidget* item) {
        QStringList texts;
        // Each move button sits in a row widget whose layout holds the number label and the move
        // buttons in reading order.
        QLayout* row = item->parentWidget()->layout();
        for (int i = 0; i < row->count(); ++i) {
            QWidget* widget = row->itemAt(i)->widget();
            if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
            // A move button's text is held in a child label, not in the button's own text.
            if (auto* button = qobject_cast<QPushButton*>(widget)) texts << button->findChild<QLabel*>()->text();
        }
        return texts.join(QLatin1Char(' '));
    };
    // Black's first move shares its row with the number 8 and a "..." label in place of White's
    // move.
    EXPECT_EQ(row_of(child<QPushButton>("move_0")), QStringLiteral("8. ... Be7"));
    // White's reply opens the next full move, so it starts a new row numbered 9.
    EXPECT_EQ(row_of(child<QPushButton>("move_1")), QStringLiteral("9. f4"));
    child<QPushButton>("move_0")->click();
    // Clicking the first listed move sends GoToMove{1}, which counts moves from the game's first
    // position, not in full moves.
    EXPECT_EQ(sent_.back(), Message(msg::GoToMove{1}));
}

// The move just played stays in view as the list grows past the pane.
TEST_F(NotationPaneWidget, TheMoveJustPlayedIsScrolledIntoView) {
    // The move list's scroll area, whose viewport must always contain the newest button.
    const auto* list = child<QScrollArea>("move_list");
    ASSERT_NE(list, nullptr);
    // The moves are added one at a time and checked after each one, so every step of the list's
    // growth is covered.
    for (const char* san : {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5", "Bb3",
                            "d6", "c3", "O-O", "h3", "Nb8", "d4", "Nbd7", "c4", "c6", "cxb5", "axb5", "Nc3", "Bb7",
                            "Bg5", "b4", "Nb1", "h6", "Bh4", "c5", "dxe5", "Nxe4", "Bxe7", "Qxe7", "exd6", "Qf6"}) {
        app_.game.display_moves.push_back(san);
        pane_->render(app_);
        // Pending events run here so that layout and scrolling settle before any geometry is read.
        QCoreApplication::processEvents();
        // The newest move's button is at index size minus one.
        const auto* current = child<QPushButton>(QStringLiteral("move_%1").arg(app_.game.display_moves.size() - 1));
        ASSERT_NE(current, nullptr);
        // The button's rectangle is mapped into the viewport's coordinates.
        const QRect shown(current->mapTo(list->viewport(), QPoint(0, 0)), current->size());
        // The whole button must lie inside the viewport; on failure the message gives the move,
        // its y position and height, and the viewport's height.
        EXPECT_TRUE(list->viewport()->rect().contains(shown)) << san << " at " << shown.y() << "+" << shown.height()
                                                               << " in " << list->viewport()->height();
    }
}

TEST_F(NotationPaneWidget, PasteBoxKeepsLineBreaksBothWays) {
    // The tag line, a blank line and the movetext are all separated by newlines, which must
    // survive in both directions.
    const std::string pgn = "[Event \"Club\"]\n\n1. e4 e5 2. Nf3 *\n";
    QPlainTextEdit* box = child<QPlainTextEdit>("paste_box");
    ASSERT_NE(box, nullptr);
    // Setting the text as a user edit would is expected to send PasteTextChanged carrying the
    // exact text.
    box->setPlainText(QString::fromStdString(pgn));
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(sent_.back(), Message(msg::PasteTextChanged{pgn}));

    // Clearing here lets the next check prove that the render below sends nothing.
    sent_.clear();
    app_.library.paste_text = "1. d4\n1... d5";
    pane_->render(app_);
    // Rendering writes the state's text into the box with its line break kept.
    EXPECT_EQ(box->toPlainText().toStdString(), app_.library.paste_text);
    EXPECT_TRUE(sent_.empty());  // a refresh is not an edit

    child<QPushButton>("analyze")->click();
    child<QPushButton>("save_game")->click();
    child<QPushButton>("append_game")->click();
    // Each button sends one message, in the order the buttons were clicked.
    EXPECT_EQ(sent_, (std::vector<Message>{msg::AnalyzePastedPgn{}, msg::SaveGameDialog{}, msg::AppendGameDialog{}}));
}

TEST_F(NotationPaneWidget, ReportAndOpeningLineFollowTheState) {
    // The labels tag the first and third moves.
    app_.game.move_labels = {{0, "Blunder"}, {2, "Best Move"}};
    GameReview review;
    review.white = ReviewCounts{{1, 0, 0, 0, 0, 1}};
    review.white_accuracy = 50.0f;
    // The review's positions are the history currently on the board.
    review.positions = app_.game.history;  // the game on the board
    app_.review.last_review = review;
    // The state asks for the details to be expanded, so report_details should be visible after
    // this render.
    app_.report.report_details_shown = true;
    // Any opening text other than "Starting Position" shows the opening line, as checked below.
    app_.openings.opening_name_text = "Opening: Sicilian";
    pane_->render(app_);
    EXPECT_TRUE(child<QWidget>("review_report")->isVisible());
    EXPECT_TRUE(child<QWidget>("report_details")->isVisible());
    EXPECT_TRUE(child<QLabel>("opening_name")->isVisible());
    bool shows_accuracy = false;
    // Any label in the details may carry the accuracy; 50.0f is expected to appear with one
    // decimal as "Accuracy: 50.0%".
    for (const QLabel* label : child<QWidget>("report_details")->findChildren<QLabel*>())
        shows_accuracy |= label->text() == QStringLiteral("Accuracy: 50.0%");
    EXPECT_TRUE(shows_accuracy);

    // The toggle only sends a message; the details stay as they are until the state changes and
    // the pane renders again.
    child<QPushButton>("report_toggle")->click();
    EXPECT_EQ(sent_.back(), Message(msg::ToggleReportDetails{}));

    app_.report.report_details_shown = false;
    // "Starting Position" hides the opening line, as checked below.
    app_.openings.opening_name_text = "Starting Position";
    pane_->render(app_);
    EXPECT_FALSE(child<QWidget>("report_details")->isVisible());
    // With the details collapsed, the toggle offers to view the report.
    EXPECT_EQ(child<QPushButton>("report_toggle")->text(), QString::fromUtf8("▼ View Report"));
    EXPECT_FALSE(child<QLabel>("opening_name")->isVisible());

    // Outside Analysis mode the whole report is hidden.
    app_.board_mode = BoardMode::VsEngine;
    pane_->render(app_);
    EXPECT_FALSE(child<QWidget>("review_report")->isVisible());
}

}  // namespace
}  // namespace corvane
