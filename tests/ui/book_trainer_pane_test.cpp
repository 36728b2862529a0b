// The opening-trainer pane offscreen: what it shows for a state and the
// messages its widgets send.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <vector>

#include <QScrollArea>

#include "core/app.h"
#include "support/pane_host.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "ui/main_area_view.h"
#include "ui/main_window.h"
#include "ui/runtime.h"
#include "ui/trainer_pane.h"

namespace corvane {
namespace {

// A TrainerPane hosted at 400×600, with the board mode set before each test's first render.
// `app_`, `pane_`, `sent_` and `child` come from the host template.
class TrainerPaneWidget : public testing::PaneHost<ui::TrainerPane> {
protected:
    TrainerPaneWidget() : PaneHost(QSize(400, 600)) { app_.board_mode = BoardMode::OpeningTrainer; }
};

// Candidates are UCI moves with counts, and rows are named from 1 in list order, so
// "trainer_candidate_2" is d2d4. The total counts entries, which gives 2 here.
TEST_F(TrainerPaneWidget, RowsPlayTheirMoveAndFollowTheCandidates) {
    app_.books.book_candidates = {{"e2e4", 30}, {"d2d4", 10}};
    pane_->render(app_);
    auto* second = child<QPushButton>("trainer_candidate_2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(child<QLabel>("trainer_end_of_theory")->isVisible());
    EXPECT_EQ(child<QLabel>("trainer_total")->text(), QStringLiteral("Total variations loaded: 2"));
    // A click sends exactly one message, carrying the row's own move.
    second->click();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.back(), Message(msg::PlayTrainerMove{"d2d4"}));

    // One candidate left: the second row goes, the first sends the new move.
    app_.books.book_candidates = {{"g1f3", 1}};
    // Rendering reuses the same widgets: the `second` pointer stays valid and is only hidden.
    pane_->render(app_);
    EXPECT_FALSE(second->isVisible());
    child<QPushButton>("trainer_candidate_1")->click();
    EXPECT_EQ(sent_.back(), Message(msg::PlayTrainerMove{"g1f3"}));

    // With no candidates the end-of-theory label shows. The moves read as numbered pairs, each
    // followed by a space, so {"e4","c5"} gives "1. e4 c5 ".
    app_.books.book_candidates.clear();
    app_.game.display_moves = {"e4", "c5"};
    pane_->render(app_);
    EXPECT_TRUE(child<QLabel>("trainer_end_of_theory")->isVisible());
    EXPECT_EQ(child<QLabel>("trainer_moves")->text(), QStringLiteral("1. e4 c5 "));
}

TEST_F(TrainerPaneWidget, TheBookListShowsTheChoiceAndSendsIt) {
    app_.books.book_files = {"gm2600 (1.50 MB)", "komodo (3.00 MB)"};
    app_.books.selected_book = "komodo (3.00 MB)";
    pane_->render(app_);
    // The list holds the book_files strings in order, and the current index is the position of
    // selected_book, here 1.
    auto* books = child<QComboBox>("trainer_books");
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(books->count(), 2);
    EXPECT_EQ(books->currentIndex(), 1);
    EXPECT_TRUE(sent_.empty()) << "rendering sends nothing";

    books->setCurrentIndex(0);  // as the user's pick does, before it reports
    emit books->activated(0);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.back(), Message(msg::SelectBook{"gm2600 (1.50 MB)"}));
    // Until the state says otherwise the list shows the state's choice.
    pane_->render(app_);
    // The earlier pick of index 0 is undone, because the list follows the state alone.
    EXPECT_EQ(books->currentIndex(), 1);

    // The load button only asks for the dialog through a message.
    child<QPushButton>("trainer_load_book")->click();
    EXPECT_EQ(sent_.back(), Message(msg::LoadBookDialog{}));
}

// In the whole window at the default and the smallest size, every shown text
// and control of the pane lies inside the window (or its scroll area's view)
// and has room for its text.
TEST(TrainerPaneLayout, FitsTheDefaultAndTheSmallestWindow) {
    // One home serves both sizes, while each size gets a fresh state and window.
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const QSize size : {QSize(1010, 680), ui::minimum_window_size(false)}) {
        // The main screen needs the puzzle database and an engine file.
        App app = testing::ready_board_app(home);
        app.board_mode = BoardMode::OpeningTrainer;
        // A long book name and five candidates make the widest and tallest content the pane gets.
        app.books.book_files = {"gm2600-openings-long-name (1.50 MB)"};
        app.books.selected_book = app.books.book_files.front();
        app.books.book_candidates = {{"e2e4", 300}, {"d2d4", 250}, {"g1f3", 100}, {"c2c4", 90}, {"b1c3", 2}};
        app.openings.opening_name_text = "Opening: Queen's Gambit Declined | Variation: Orthodox Defense";
        app.game.display_moves = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5"};
        testing::ShownWindow shown(std::move(app), size);
        ui::MainWindow& window = shown.window();
        ASSERT_EQ(window.size(), size);

        auto* pane = window.findChild<QWidget*>(QStringLiteral("trainer_pane"));
        ASSERT_TRUE(pane && pane->isVisible());
        // The fifth row, the last, must be visible too.
        ASSERT_TRUE(window.findChild<QWidget*>(QStringLiteral("trainer_candidate_5"))->isVisible());
        const QRect window_rect(QPoint(0, 0), size);
        // Only labels with text, buttons and combo boxes are checked. Hidden widgets and layout
        // containers are skipped.
        for (QWidget* w : pane->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(w);
            const bool control =
                (label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
            if (!w->isVisible() || !control) continue;
            const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
            QScrollArea* scroll = nullptr;
            // This walks up to the nearest scroll area, if any.
            for (QWidget* p = w->parentWidget(); p && !scroll; p = p->parentWidget())
                scroll = qobject_cast<QScrollArea*>(p);
            const QString name = w->objectName() + " " + (label ? label->text() : QString());
            // Outside a scroll area the whole widget must lie in the window. Inside one, only its
            // right edge must stay within the viewport, since height may scroll, and the viewport
            // itself must lie in the window.
            if (!scroll) {
                EXPECT_TRUE(window_rect.contains(r)) << name.toStdString() << " at " << size.width();
            } else {
                const QRect view(scroll->viewport()->mapTo(&window, QPoint(0, 0)), scroll->viewport()->size());
                EXPECT_LE(r.right(), view.right()) << name.toStdString() << " at " << size.width();
                EXPECT_TRUE(window_rect.contains(view)) << name.toStdString() << " at " << size.width();
            }
            // Word-wrapped labels are exempt from the width check because they can wrap to any
            // width.
            if (!(label && label->wordWrap())) {
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name.toStdString() << " at " << size.width();
            }
        }
    }
}

}  // namespace
}  // namespace corvane
