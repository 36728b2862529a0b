// The board gestures end to end: the real board widget in the main window,
// the runtime's drop-zone query, and the update step.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QMouseEvent>

#include "support/qt_application.h"
#include "support/shown_window.h"
#include "ui/board_widget.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// The values fit index = 8 × rank + file with a1 = 0, for example e4 = 8 × 3 + 4 = 28 and e7 = 8 ×
// 6 + 4 = 52.
constexpr Square e2 = 12, e4 = 28, e7 = 52, e5 = 36;

// The position is local to `target`, and its global twin comes from mapToGlobal. `button` is the
// button that changed, while `held` is the set still down after the event, so a release passes
// Qt::NoButton. sendEvent delivers at once, outside the event queue.
void send_mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

TEST(BoardGestures, DraggingAPiecePlaysItAndTheRightButtonDrawsAnArrow) {
    testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    app.board_mode = BoardMode::Analysis;
    testing::ShownWindow shown(std::move(app), QSize(1010, 680));
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();

    ui::BoardWidget* board = nullptr;
    // The board gets its size only after layout runs in the event loop. A square size of 0 would
    // make every square_rect degenerate, so the test waits for it.
    ASSERT_TRUE(testing::wait_until([&] {
        board = window.findChild<ui::BoardWidget*>();
        return board && board->isVisible() && board->square_size() > 0;
    }));
    // These are centres in the board's own coordinates, the same frame send_mouse expects.
    const auto centre = [&](Square s) { return QPointF(board->square_rect(s).center()); };

    send_mouse(board, QEvent::MouseButtonPress, centre(e2), Qt::LeftButton, Qt::LeftButton);
    // A move halfway between the squares, then one over e4, so the widget sees a drag in progress
    // before the release.
    send_mouse(board, QEvent::MouseMove, (centre(e2) + centre(e4)) / 2, Qt::NoButton, Qt::LeftButton);
    send_mouse(board, QEvent::MouseMove, centre(e4), Qt::NoButton, Qt::LeftButton);
    send_mouse(board, QEvent::MouseButtonRelease, centre(e4), Qt::LeftButton, Qt::NoButton);
    // The gesture reaches the state only through the runtime's update step, hence the wait.
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().game.san_moves == std::vector<std::string>{"e4"}; }));
    // The history holds the start position plus the one after e4.
    EXPECT_EQ(runtime.app().game.history.size(), 2u);

    // The same press-move-release with the right button, from e7 to e5, should mark rather than
    // move.
    send_mouse(board, QEvent::MouseButtonPress, centre(e7), Qt::RightButton, Qt::RightButton);
    send_mouse(board, QEvent::MouseMove, centre(e5), Qt::NoButton, Qt::RightButton);
    send_mouse(board, QEvent::MouseButtonRelease, centre(e5), Qt::RightButton, Qt::NoButton);
    ASSERT_TRUE(testing::wait_until([&] { return !runtime.app().marks.user_arrows.empty(); }));
    EXPECT_EQ(runtime.app().marks.user_arrows, (std::vector<std::pair<Square, Square>>{{e7, e5}}));
    EXPECT_EQ(runtime.app().game.san_moves.size(), 1u);  // the arrow moved nothing
}

}  // namespace
}  // namespace corvane
