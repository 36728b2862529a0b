// The board setup page in the main window: gestures through the runtime's
// drop-zone answer into the update step, the controls showing the record,
// and a layout that fits the default and the smallest window.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

#include <memory>

#include "chess/fen.h"
#include "openings/setup_page.h"
#include "support/qt_application.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// Maps a name such as "e2" to ('2' - '1') * 8 + ('e' - 'a') = 12, so a1 is 0 and h8 is 63. Only a
// lowercase file letter followed by a rank digit is handled.
constexpr std::uint8_t setup_square(const char* name) { return static_cast<std::uint8_t>((name[1] - '1') * 8 + (name[0] - 'a')); }

void send_setup_mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    // Both local and global positions are filled in, and sendEvent delivers the event at once
    // without the window system.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Press on `from`, move and release at `end` given in `over`'s coordinates;
// the release goes to the widget that took the press, as Qt delivers it.
void drag(QWidget* from, QPointF start, QWidget* over, QPointF end) {
    // The end point is converted from `over`'s coordinates to `from`'s through global coordinates,
    // because every event goes to `from`.
    const QPointF target(from->mapFromGlobal(over->mapToGlobal(end.toPoint())));
    send_setup_mouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The button is held through two moves, the midpoint and then the target, before the release.
    send_setup_mouse(from, QEvent::MouseMove, (start + target) / 2, Qt::NoButton, Qt::LeftButton);
    send_setup_mouse(from, QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
    send_setup_mouse(from, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
}

void click(QWidget* target, QPointF at) {
    send_setup_mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send_setup_mouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Centre of a square on the unflipped board: a 20 px rank column, 52 px squares.
QPointF centre(std::uint8_t square) { return QPointF(20 + (square % 8) * 52 + 26, (7 - square / 8) * 52 + 26); }

class SetupPageWindow : public ::testing::Test {
protected:
    // The flags are set before the app moves into the runtime; after that it is read only through
    // runtime_->app().
    void open(QSize size) {
        testing::qt_application();
        App app = testing::boot_state_app();
        app.puzzle_db.puzzle_db_ready = true;
        app.engine.engine_file_found = true;
        app.settings_tab.applied.engine_path = "/usr/games/stockfish";
        runtime_ = std::make_unique<ui::Runtime>(std::move(app));
        window_ = std::make_unique<ui::MainWindow>(*runtime_);
        // The window is attached before start, so the deferred OpenSetupPage renders into it.
        runtime_->attach_window(window_.get());
        window_->resize(size);
        window_->show();
        runtime_->start(Task::deferred(msg::OpenSetupPage{}));
        // The board widget may not exist until the deferred message is handled, so the lookup is
        // repeated on each poll.
        ASSERT_TRUE(testing::wait_until([&] {
            board_ = window_->findChild<QWidget*>(QStringLiteral("setup_board"));
            return board_ && board_->isVisible();
        }));
    }
    // The window, which was built from the runtime, is destroyed before it. Resetting pointers
    // that are already empty does nothing, so a second call is harmless.
    void TearDown() override {
        window_.reset();
        runtime_.reset();
    }

    template <typename T = QWidget>
    T* child(const QString& name) const {
        T* found = window_->findChild<T*>(name);
        // EXPECT rather than ASSERT: a missing widget is reported and nullptr is returned to the
        // caller.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Reads through the runtime on each call, so waits see the latest state.
    [[nodiscard]] const SetupPage& page() const { return runtime_->app().setup_page; }

    testing::BoardAppHome home_;
    std::unique_ptr<ui::Runtime> runtime_;
    std::unique_ptr<ui::MainWindow> window_;
    QWidget* board_ = nullptr;
};

TEST_F(SetupPageWindow, DragsAndClicksComposeThePositionThatApplyPutsOnTheBoard) {
    open({1010, 680});

    // centre(12), the square e2, is (20 + 4 * 52 + 26, 6 * 52 + 26) = (254, 338) on the board
    // widget.
    drag(board_, centre(setup_square("e2")), board_, centre(setup_square("e4")));
    ASSERT_TRUE(testing::wait_until([&] { return page().pieces.contains(setup_square("e4")); }));
    EXPECT_FALSE(page().pieces.contains(setup_square("e2")));

    // Off the board (over the explorer box) the piece is gone.
    QWidget* explorer = child(QStringLiteral("setup_explorer_box"));
    drag(board_, centre(setup_square("g1")), explorer, QPointF(40, 40));
    ASSERT_TRUE(testing::wait_until([&] { return !page().pieces.contains(setup_square("g1")); }));
    // The e2 pawn was moved rather than removed, so only g1 is missing from the 32 starting
    // pieces.
    EXPECT_EQ(page().pieces.size(), 31u);

    // A black knight from the palette onto d5, then selected for clicks.
    QWidget* knight = child(QStringLiteral("setup_palette_1_1"));
    drag(knight, QPointF(23, 23), board_, centre(setup_square("d5")));
    ASSERT_TRUE(testing::wait_until([&] { return page().pieces.contains(setup_square("d5")); }));
    EXPECT_EQ(page().pieces.at(setup_square("d5")), (SetupPiece{1, 1}));
    // A click on the empty h5 square drops the palette piece chosen by the last drag, giving a
    // second {1, 1}.
    click(board_, centre(setup_square("h5")));
    ASSERT_TRUE(testing::wait_until([&] { return page().pieces.contains(setup_square("h5")); }));
    EXPECT_EQ(page().pieces.at(setup_square("h5")), (SetupPiece{1, 1}));

    // Black now has seventeen pieces: Apply is refused and the page stays
    // until two of them are gone.
    child<QPushButton>(QStringLiteral("setup_black"))->click();
    child<QPushButton>(QStringLiteral("setup_apply"))->click();
    drag(board_, centre(setup_square("b8")), explorer, QPointF(40, 40));
    ASSERT_TRUE(testing::wait_until([&] { return !page().pieces.contains(setup_square("b8")); }));
    // Apply was refused: the page is still open and the game board is still the start position.
    EXPECT_TRUE(runtime_->app().setup_page_open);
    EXPECT_EQ(runtime_->app().game.board, Position::start());
    // With the eraser chosen, a click removes the piece under it.
    child<QPushButton>(QStringLiteral("setup_eraser"))->click();
    click(board_, centre(setup_square("g8")));
    ASSERT_TRUE(testing::wait_until([&] { return !page().pieces.contains(setup_square("g8")); }));

    child<QPushButton>(QStringLiteral("setup_apply"))->click();
    ASSERT_TRUE(testing::wait_until([&] { return !runtime_->app().setup_page_open; }));
    // Traced: the pawn is on e4, g1, b8 and g8 are empty, knights stand on d5 and h5, and "b"
    // follows from setup_black.
    EXPECT_EQ(chess::to_fen(runtime_->app().game.board),
              "r1bqkb1r/pppppppp/8/3n3n/4P3/8/PPPP1PPP/RNBQKB1R b KQkq - 0 1");
}

TEST_F(SetupPageWindow, ControlsFollowTheRecord) {
    open({1010, 680});
    auto* defense = child<QComboBox>(QStringLiteral("setup_defense"));
    auto* variation = child<QComboBox>(QStringLiteral("setup_variation"));
    QWidget* notation_box = child(QStringLiteral("setup_notation_box"));
    // Before a family is chosen, the variation list holds a single entry.
    EXPECT_EQ(defense->count(), 55);
    EXPECT_EQ(variation->count(), 1);
    EXPECT_FALSE(notation_box->isVisible());

    emit defense->activated(1);
    ASSERT_TRUE(testing::wait_until([&] { return variation->count() == 17; }));
    EXPECT_EQ(variation->currentText(), "Any");
    // setCurrentIndex shows the choice, and activated then sends it as a user pick would.
    variation->setCurrentIndex(12);
    emit variation->activated(12);
    ASSERT_TRUE(testing::wait_until([&] { return page().variation == "Moscow"; }));
    child<QPushButton>(QStringLiteral("setup_load"))->click();
    ASSERT_TRUE(testing::wait_until([&] { return notation_box->isVisible(); }));
    EXPECT_EQ(child<QLabel>(QStringLiteral("setup_notation"))->text(), "1. e4 c5 2. Nf3 d6 3. Bb5+");

    // A hand edit drops the notation; Reset leaves the family and variation.
    click(board_, centre(setup_square("a3")));
    ASSERT_TRUE(testing::wait_until([&] { return !notation_box->isVisible(); }));
    child<QPushButton>(QStringLiteral("setup_reset"))->click();
    // Reset brings back the 32 starting pieces.
    ASSERT_TRUE(testing::wait_until([&] { return page().pieces.size() == 32u; }));
    EXPECT_EQ(defense->currentIndex(), 1);
    EXPECT_EQ(variation->currentText(), "Moscow");

    // Flipped, the top-left square is h1 and the bottom-right a8 (points
    // given as the unflipped board's a8 and h1).
    const auto holds = [&](const char* square, SetupPiece piece) {
        // True only when the square holds exactly this piece, not just any piece.
        const auto it = page().pieces.find(setup_square(square));
        return it != page().pieces.end() && it->second == piece;
    };
    child<QPushButton>(QStringLiteral("setup_flip"))->click();
    ASSERT_TRUE(testing::wait_until([&] { return page().flipped; }));
    // Unflipped, a8's centre is (46, 26), the top-left square; flipped, that square is h1.
    click(board_, centre(setup_square("a8")));
    ASSERT_TRUE(testing::wait_until([&] { return holds("h1", SetupPiece{0, 0}); }));
    // From the top-left square to the bottom-right one, which on the flipped board is a8, so the
    // piece leaves h1.
    drag(board_, centre(setup_square("a8")), board_, centre(setup_square("h1")));
    ASSERT_TRUE(testing::wait_until([&] { return holds("a8", SetupPiece{0, 0}); }));
    EXPECT_FALSE(page().pieces.contains(setup_square("h1")));

    child<QPushButton>(QStringLiteral("setup_cancel"))->click();
    ASSERT_TRUE(testing::wait_until([&] { return !runtime_->app().setup_page_open; }));
    // Cancel closes the page and leaves the game board at the start position.
    EXPECT_EQ(runtime_->app().game.board, Position::start());
}

TEST_F(SetupPageWindow, FitsTheDefaultAndTheSmallestWindow) {
    // Tried at the default window size and at the minimum size.
    for (const QSize size : {QSize(1010, 680), ui::minimum_window_size(false)}) {
        open(size);
        auto* area = child<QScrollArea>(QStringLiteral("setup_page"));
        QWidget* content = area->widget();
        // The width allowed is the viewport's, not the content's, so anything wider than the view
        // fails even though the area could scroll.
        const QRect visible(QPoint(0, 0), area->viewport()->size());
        std::vector<QRect> parts;
        for (const char* name : {"setup_explorer_box", "setup_board_box", "setup_tools"}) {
            QWidget* part = child(QString::fromLatin1(name));
            // Each part's rectangle is taken in the content's coordinates, so all three are
            // compared in the same frame.
            const QRect box(part->mapTo(content, QPoint(0, 0)), part->size());
            // Nothing is cut at the sides; the page scrolls only up and down.
            EXPECT_GE(box.left(), 0) << name << " at " << size.width();
            EXPECT_LE(box.right(), visible.right()) << name << " at " << size.width();
            // Each part must not overlap any part checked before it.
            for (const QRect& other : parts) EXPECT_FALSE(box.intersects(other)) << name;
            parts.push_back(box);
        }
        // Called by hand so the next open does not replace the runtime while the old window still
        // exists.
        TearDown();
    }
}

}  // namespace
}  // namespace corvane
