// The main area offscreen: square colours as painted, and the messages of
// clicks, drags and right-button arrows on the board.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

#include "chess/movegen.h"
#include "chess/uci_move.h"
#include "core/app.h"
#include "core/task.h"
#include "settings/piece_set.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"
#include "ui/main_layout_view.h"
#include "ui/main_window.h"
#include "ui/piece_pixmaps.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// Tests pass only literal valid names, so the parsed square is dereferenced without a check.
Square sq(std::string_view name) { return *chess::parse_square(name); }

// The start position in Analysis mode, with a one-entry history and an evaluation of 0; piece
// images are resolved under CORVANE_RUN_DIR so they load whatever the working directory.
App board_app() {
    App app;
    app.game.board = chess::Position::start();
    app.puzzle.puzzle_board = chess::Position::start();
    app.game.history = {app.game.board};
    app.game.eval_history = {0.0f};
    app.board_mode = BoardMode::Analysis;
    // The shipped piece set, wherever the test runs.
    for (const std::string& path : piece_set_handles(PieceTheme::Cburnett))
        app.piece_images.push_back(std::string(CORVANE_RUN_DIR) + "/" + path);
    return app;
}

// Plays a UCI move on the game board and appends the result to history, keeping board and history
// in step.
void play(App& app, std::string_view uci) {
    const auto move = chess::parse_uci(app.game.board, uci);
    ASSERT_TRUE(move.ok()) << uci;
    app.game.board = chess::play(app.game.board, *move);
    app.game.history.push_back(app.game.board);
}

// The main area in a window of the default size, recording what it sends.
class MainArea : public ::testing::Test {
protected:
    // The view sends into sent_ instead of into a runtime, and it is shown at the default window
    // size so the board gets its real square size.
    void SetUp() override {
        testing::qt_application();
        view_ = std::make_unique<ui::MainAreaView>([this](Message message) { sent_.push_back(std::move(message)); });
        view_->resize(1010, 680);
        view_->show();
    }

    // Processing events after render lets layout and painting settle before any geometry or pixel
    // is read.
    void render(const App& app) {
        view_->render(app);
        QCoreApplication::processEvents();
    }

    // Uses the board's own square geometry, so it follows a flipped board too.
    QPoint centre(std::string_view square) const { return board()->square_rect(sq(square)).center(); }
    ui::BoardWidget* board() const { return view_->board(); }

    // Sends a mouse event straight to the board with local and global positions; held is the
    // button state after the event: the button on press, the dragged button on move, none on
    // release.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF local(at);
        QMouseEvent event(type, local, QPointF(board()->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(board(), &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) { mouse(QEvent::MouseMove, at, Qt::NoButton, held); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }

    testing::TempHome home_;
    std::vector<Message> sent_;
    std::unique_ptr<ui::MainAreaView> view_;
};

TEST_F(MainArea, PaintsTheLastMoveSquaresInTheHighlightColoursAndOthersInTheBoardTheme) {
    App app = board_app();
    play(app, "e2e4");
    app.marks.last_move = MoveSquares{sq("e2"), sq("e4")};
    render(app);

    // Default window, coordinates on, evaluation bar on: squares of 66.
    EXPECT_EQ(board()->square_size(), 66);
    EXPECT_EQ(view_->board_column()->width(), 8 * 66 + 40);
    // The grab paints the whole view into an image; board points are mapped into view coordinates
    // before sampling, and e2 is empty, so its centre shows the square colour rather than a piece.
    const QImage image = view_->grab().toImage();
    const auto colour_at = [&](std::string_view square) {
        return image.pixelColor(board()->mapTo(view_.get(), centre(square))).name().toStdString();
    };
    EXPECT_EQ(colour_at("e2"), "#cdd26a") << "highlighted light square, emptied by the move";
    EXPECT_EQ(colour_at("e3"), "#6eaed5") << "dark square of the Blue theme";
    EXPECT_EQ(colour_at("d3"), "#ebf9ff") << "light square of the Blue theme";

    // The flip toggle turns the board: e2 is now in the upper half.
    app.settings_tab.flip_board = true;
    render(app);
    EXPECT_LT(centre("e2").y(), board()->height() / 2);
    EXPECT_EQ(view_->grab().toImage().pixelColor(board()->mapTo(view_.get(), centre("e2"))).name(), "#cdd26a");
}

// The SVG is rendered the first time a size is asked for; five refreshes that only move an engine
// arrow must reuse it.
TEST_F(MainArea, PieceImagesAreRenderedOncePerSizeNotPerRefresh) {
    App app = board_app();
    render(app);
    ui::PiecePixmaps& pixmaps = view_->piece_pixmaps();
    EXPECT_FALSE(pixmaps.pixmap(0, board()->square_size()).isNull()) << "the white pawn's SVG was read";
    const int renders = pixmaps.renders();
    for (int i = 0; i < 5; ++i) {
        // The arrow's target alternates between two squares, so each refresh differs while the
        // square size stays the same.
        app.engine.analysis.engine_arrows[0] = MoveSquares{sq("e2"), Square(sq("e3") + i % 2)};
        render(app);
        view_->grab();
    }
    EXPECT_EQ(pixmaps.renders(), renders);
}

TEST_F(MainArea, AClickSendsExactlyOneSquareClicked) {
    render(board_app());
    // Press and release on one square make a single click, not a press message plus a click.
    press(centre("e2"));
    release(centre("e2"));
    ASSERT_EQ(sent_.size(), 1u);
    const auto* click = std::get_if<msg::SquareClicked>(&sent_[0].variant());
    ASSERT_TRUE(click);
    EXPECT_EQ(click->square, sq("e2"));

    // A press on an empty square with a small wobble is still one click there.
    sent_.clear();
    press(centre("e4"));
    // Three and two pixels stay inside e4, so no drag begins.
    move(centre("e4") + QPoint(3, 2));
    release(centre("e4") + QPoint(3, 2));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(std::get<msg::SquareClicked>(sent_[0].variant()).square, sq("e4"));
}

TEST_F(MainArea, ADragSendsOneDropWithBothSquares) {
    render(board_app());
    press(centre("g1"));
    // The 30-pixel move starts the drag; only the drop is sent, with the square picked up and the
    // square released on.
    move(centre("g1") + QPoint(0, -30));
    move(centre("f3"));
    release(centre("f3"));
    ASSERT_EQ(sent_.size(), 1u) << "no click on the way";
    EXPECT_EQ(sent_[0], Message(msg::BoardPieceDropped{sq("g1"), sq("f3")}));

    // Released off the board: the piece goes back, nothing is sent.
    sent_.clear();
    press(centre("g1"));
    move(centre("g1") + QPoint(0, -30));
    // A release outside the board sends nothing.
    move(QPoint(-40, -40));
    release(QPoint(-40, -40));
    EXPECT_TRUE(sent_.empty());

    // The font piece set moves by clicks only: the same gesture is a click.
    App app = board_app();
    // With the font piece set, the same press and move make a click on the square where the press
    // began.
    app.settings_tab.applied.piece_theme = PieceTheme::FontAlpha;
    render(app);
    sent_.clear();
    press(centre("g1"));
    move(centre("f3"));
    release(centre("f3"));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(std::get<msg::SquareClicked>(sent_[0].variant()).square, sq("g1"));
}

TEST_F(MainArea, TheRightButtonDrawsArrowsSquareBySquare) {
    render(board_app());
    // ArrowStart is sent on the press, ArrowMove only when the pointer enters a new square (the
    // 5-pixel move sends none), and ArrowEnd on release: four messages.
    press(centre("e2"), Qt::RightButton);
    move(centre("e2") + QPoint(5, 5), Qt::RightButton);  // still e2: nothing
    move(centre("e3"), Qt::RightButton);
    move(centre("e4"), Qt::RightButton);
    release(centre("e4"), Qt::RightButton);
    ASSERT_EQ(sent_.size(), 4u);
    EXPECT_EQ(std::get<msg::ArrowStart>(sent_[0].variant()).square, sq("e2"));
    EXPECT_EQ(std::get<msg::ArrowMove>(sent_[1].variant()).square, sq("e3"));
    EXPECT_EQ(std::get<msg::ArrowMove>(sent_[2].variant()).square, sq("e4"));
    EXPECT_EQ(std::get<msg::ArrowEnd>(sent_[3].variant()).square, sq("e4"));

    // Released off the board, the arrow ends on the last square it reached.
    sent_.clear();
    press(centre("a1"), Qt::RightButton);
    move(centre("b1"), Qt::RightButton);
    // Off the board to the right the release still ends the arrow, on b1; with start and one move
    // that makes three messages.
    release(QPoint(board()->width() + 40, centre("b1").y()), Qt::RightButton);
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(std::get<msg::ArrowEnd>(sent_[2].variant()).square, sq("b1"));
}

TEST_F(MainArea, PanelsFollowTheCollapseAndShowToggles) {
    App app = board_app();
    render(app);
    EXPECT_TRUE(view_->pane_column()->isVisible());
    // Either panel_shown false, or panel_collapsed even while shown, hides the pane column.
    app.view.panel_shown = false;
    render(app);
    EXPECT_FALSE(view_->pane_column()->isVisible());
    app.view.panel_shown = true;
    app.view.panel_collapsed = true;
    render(app);
    EXPECT_FALSE(view_->pane_column()->isVisible());
}

// Every mode's handlers report through the status line; it is drawn in each.
TEST_F(MainArea, TheStatusLineIsDrawnInEveryMode) {
    App app = board_app();
    // A missing or hidden label reads "<hidden>", so a failure shows a readable value.
    const auto shown = [&] {
        const auto* status = view_->findChild<QLabel*>("status_line");
        return status && status->isVisible() ? status->text().toStdString() : std::string("<hidden>");
    };
    for (BoardMode mode : {BoardMode::Puzzle, BoardMode::Analysis, BoardMode::VsEngine, BoardMode::VsPgn,
                           BoardMode::OpeningTrainer}) {
        app.board_mode = mode;
        app.status.status_text = "Not in Book!";
        render(app);
        EXPECT_EQ(shown(), "Not in Book!") << int(mode);
    }
    // Set by a real handler: the failed master-game download in Analysis mode.
    app.board_mode = BoardMode::Analysis;
    app.status.status_text.clear();
    // Translations are loaded so the handler's status text resolves to its source wording.
    app.locale.translations = testing::SourceTranslations().value();
    const LatestRequest::Ticket download = app.library.master_games.issue();  // the one the user waits for
    (void)app.update(msg::MasterGameLoaded{std::nullopt, "", "", download});
    render(app);
    EXPECT_EQ(shown(), "Failed to download master game. Check internet.");
}

// Through the runtime: the drop reaches the update step and the move is made.
TEST(MainLayout, ADraggedPieceIsMovedThroughTheRuntime) {
    testing::TempHome home;
    testing::qt_application();
    // The runtime owns the App and renders the layout on each refresh; start with no task makes
    // the first refresh, which gives the board its size.
    ui::Runtime runtime(board_app());
    auto layout = std::make_unique<ui::MainLayoutView>(runtime);
    QWidget* area = layout->widget();
    area->resize(1010, 680);
    area->show();
    runtime.on_refreshed = [&](const App& app) { layout->render(app); };
    runtime.start(Task::none());
    ui::BoardWidget* board = static_cast<ui::MainAreaView*>(area)->board();
    ASSERT_GT(board->square_size(), 0);

    const QPoint from = board->square_rect(sq("e2")).center();
    const QPoint to = board->square_rect(sq("e4")).center();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(board->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(board, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    // The drop goes through the runtime's message handling, so the test waits until e4 holds a
    // piece, then checks that e2 was emptied.
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().game.board.piece_at(sq("e4")).has_value(); }));
    EXPECT_FALSE(runtime.app().game.board.piece_at(sq("e2")).has_value());
}

}  // namespace
}  // namespace corvane
