/*
 * Tests for the floating toolbar widget. The fixture parents a toolbar to a 1000x700 window that
 * is never shown, and routes every message the toolbar sends into `sent`. Tests feed it a
 * ToolbarState through show_state, or an App through render. They then find controls by their
 * exact text and check which are present, enabled and checked, and what messages their clicks
 * send. One test swaps in a toolbar wired to App::update to see each click's effect on the state.
 * The last test runs the whole window through the runtime and checks that a handle drag moves the
 * toolbar and that the runtime writes the new geometry to its file.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "ui/floating_toolbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <fstream>
#include <functional>

#include "io/window/toolbar_geometry_file.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "theme/theme_palette.h"

namespace corvane {
namespace {

class Toolbar : public ::testing::Test {
protected:
    // The window becomes the toolbar's parent and so deletes it. The callback only records
    // messages and never applies them, so the state changes solely through show_state or render.
    void SetUp() override {
        window.resize(1000, 700);
        toolbar = new ui::FloatingToolbar(&window, [this](Message m) { sent.push_back(std::move(m)); });
    }

    // Only buttons visible to the toolbar count, so a button hidden for the current mode or state
    // reads as absent. The first exact text match wins, and nullptr means none.
    QPushButton* button(const char* text) const {
        for (auto* b : toolbar->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text) && b->isVisibleTo(toolbar)) return b;
        return nullptr;
    }
    // Unlike button and label, this ignores visibility, so a hidden check box is still found.
    QCheckBox* check_box(const char* text) const {
        for (auto* b : toolbar->findChildren<QCheckBox*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }
    // Same visibility rule as button, so section labels of other board modes read as absent.
    QLabel* label(const char* text) const {
        for (auto* l : toolbar->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(text) && l->isVisibleTo(toolbar)) return l;
        return nullptr;
    }

    // Members initialise in declaration order, so this must stay above `window` for the
    // QApplication to exist before the first QWidget is built.
    QApplication& application = testing::qt_application();  // before any widget
    // Never shown, so tests use isVisibleTo(&window) or isVisibleTo(toolbar) rather than
    // isVisible.
    QWidget window;
    // Owned by `window`. AClickOnAControlHasTheEffectOfItsAction points it at another toolbar for
    // a while, so the lookup helpers search that one.
    ui::FloatingToolbar* toolbar = nullptr;
    std::vector<Message> sent;
};

// In each case, `present` means a visible button or label carries the text. `enabled` is checked
// only for buttons and defaults to true.
TEST_F(Toolbar, TheSecondRowFollowsTheBoardModeAndTheState) {
    struct Expect {
        const char* text;
        bool present;
        bool enabled = true;
    };
    const struct {
        const char* rule;
        ToolbarState state;
        std::vector<Expect> expect;
    } cases[] = {
        {"no puzzles",
         ToolbarState{.puzzle_index_text = {},
                      .puzzle_count = 0,
                      .prev_enabled = false,
                      .next_enabled = false,
                      .puzzle_state = 0},
         {{"PUZZLE:", true},
          {"⏮ Prev", true, false},
          {"⏭ Next", true, false},
          {"🔁 Redo", true, false},
          {"☆ Fav", true},
          {"Go", true}}},
        {"last puzzle, a favourite",
         ToolbarState{.puzzle_index_text = {},
                      .puzzle_count = 5,
                      .prev_enabled = true,
                      .next_enabled = false,
                      .redo_enabled = true,
                      .is_favourite = true},
         {{"⏮ Prev", true, true},
          {"⏭ Next", true, false},
          {"🔁 Redo", true, true},
          {"⭐ Unfav", true},
          {"☆ Fav", false}}},
        {"search found nothing",
         ToolbarState{.puzzle_index_text = {}, .puzzle_count = 5, .next_enabled = true, .puzzle_state = 2},
         {{"🔁 Redo", true, false},
          {"☆ Fav", true, false},
          {"💡 Hint", true, false},
          {"Go", true, false},
          {"⏭ Next", true, true}}},
        {"analysis at the start",
         ToolbarState{.puzzle_index_text = {}, .history_len = 1, .board_mode = BoardMode::Analysis},
         {{"ANALYSIS:", true},
          {"🔄 Reset", true},
          // Kept in place, disabled, so the buttons after them never move.
          {"⬅ Takeback", true, false},
          {"📌 Main Line", true, false},
          {"🤖 Review Game", true},
          {"⏮ Prev", false}}},
        {"analysis with moves, a main line and a review",
         ToolbarState{.puzzle_index_text = {},
                      .history_len = 3,
                      .review_in_progress = true,
                      .review_done = 3,
                      .review_total = 41,
                      .main_line_available = true,
                      .board_mode = BoardMode::Analysis},
         {{"⬅ Takeback", true}, {"📌 Main Line", true}, {"✖ Cancel Review (3/41)", true}}},
        {"vs engine at the start",
         ToolbarState{
             .puzzle_index_text = {}, .history_len = 1, .engine_running = true, .board_mode = BoardMode::VsEngine},
         {{"GAME:", true}, {"⬅ Takeback", true, false}, {"⏹ Stop Engine", true}, {"▶ Start Engine", false}}},
        {"trainer",
         ToolbarState{.puzzle_index_text = {}, .history_len = 1, .board_mode = BoardMode::OpeningTrainer},
         {{"COURSE:", true}, {"⬅ Takeback", true, false}, {"▶ Start Engine", true}}},
    };
    // All cases reuse one toolbar in order, so each case also checks that controls shown by the
    // previous case are hidden or updated. For example, "⏮ Prev" from the puzzle cases must be
    // gone once the mode is Analysis.
    for (const auto& c : cases) {
        toolbar->show_state(c.state);
        for (const auto& e : c.expect) {
            QPushButton* b = button(e.text);
            QLabel* l = label(e.text);
            // Both lookups null means absent. This is how a case expects a replaced control, such
            // as "☆ Fav" giving way to "⭐ Unfav" for a favourite.
            EXPECT_EQ(b != nullptr || l != nullptr, e.present) << c.rule << ": " << e.text;
            if (b && e.present) {
                EXPECT_EQ(b->isEnabled(), e.enabled) << c.rule << ": " << e.text;
            }
        }
    }
}

// Each control's click must send exactly one message, in click order, with the values taken from
// the state shown.
TEST_F(Toolbar, ControlsSendTheMessagesOfTheirActions) {
    toolbar->show_state(ToolbarState{.puzzle_index_text = {},
                                     .flip_board = false,
                                     .player_side = PlayerSide::BothSides,
                                     .board_mode = BoardMode::VsPgn});
    // flip_board is false, so the click asks for the opposite value, FlipBoardToggled{true}.
    EXPECT_FALSE(check_box("Flip")->isChecked());
    check_box("Flip")->click();
    button("⚙ Setup")->click();
    button("▶ Start Engine")->click();
    // The side pick list is the toolbar's only combo box. BothSides shows as index 2 here.
    auto* side = toolbar->findChild<QComboBox*>();
    ASSERT_TRUE(side);
    EXPECT_EQ(side->currentIndex(), 2);
    // Emitting activated stands in for a user's choice. A programmatic setCurrentIndex would not
    // emit activated, and EveryRefreshShowsTheStateWhateverAClickDidToAControl relies on that.
    emit side->activated(1);
    // Four messages, one per interaction above: flip, setup, start engine, side.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent, (std::vector<Message>{msg::Settings{settings_msg::FlipBoardToggled{true}}, msg::OpenSetupPage{},
                                          msg::EngineRestartRequested{}, msg::SetPlayerSide{1}}));

    // The state, not the click, decides what the check box shows.
    toolbar->show_state(ToolbarState{
        .puzzle_index_text = {}, .engine_running = true, .flip_board = false, .board_mode = BoardMode::VsPgn});
    // The earlier click left the box ticked on screen. The new show_state with flip_board false
    // must untick it.
    EXPECT_FALSE(check_box("Flip")->isChecked());
    // With engine_running true the stop button takes the start button's place.
    button("⏹ Stop Engine")->click();
    EXPECT_EQ(sent.back(), Message(msg::StopEngine{}));
}

// The toolbar sends the application's own messages: a click does what the
// action does wherever else it is offered, seen in the state it changes.
TEST_F(Toolbar, AClickOnAControlHasTheEffectOfItsAction) {
    const testing::SourceTranslations translations;
    auto environment = std::make_shared<testing::FakeEnvironment>();
    // The fake environment lists the same path that the game lambda puts in engine_path.
    environment->files = {"/opt/engine"};
    // A game of three moves with an engine file, the engine off.
    const auto game = [&](BoardMode mode) {
        // Moves are played in Analysis mode and the case's mode is set afterwards, so the same
        // three moves stand in every mode. The history then holds four entries: the start position
        // plus one per move.
        App app = testing::boot_state_app(environment);
        app.board_mode = BoardMode::Analysis;
        for (const char* move : {"e2e4", "e7e5", "g1f3"}) (void)app.update(msg::PlayUciMove{move});
        app.board_mode = mode;
        app.engine.engine_launch.engine_path = "/opt/engine";
        return app;
    };
    // Returns a closure so the lookup happens at click time, through `toolbar`, which by then
    // points at the wired toolbar.
    const auto box = [this](const char* text) { return [this, text] { check_box(text)->click(); }; };
    // An ASSERT inside this void lambda only leaves the lambda, so the loop still restores
    // `toolbar` afterwards.
    const auto press = [this](const char* text) {
        return [this, text] {
            QPushButton* b = button(text);
            ASSERT_TRUE(b) << text;
            b->click();
        };
    };
    // Baseline for settings whose defaults this test does not fix. The predicates compare against
    // it, so each passes whichever way the default lies.
    const App fresh = game(BoardMode::Analysis);
    const struct {
        const char* rule;
        BoardMode mode;
        std::function<void()> click;
        std::function<bool(const App&)> done;
        // Only the stop-engine case sets this, because stopping needs a running engine.
        bool engine_on = false;
    } cases[] = {
        {"flip", BoardMode::Analysis, box("Flip"), [](const App& a) { return a.settings_tab.flip_board; }},
        {"coordinates", BoardMode::Analysis, box("Coordinates"),
         [&](const App& a) { return a.settings_tab.show_coordinates != fresh.settings_tab.show_coordinates; }},
        {"sound", BoardMode::Analysis, box("Sound"),
         [&](const App& a) { return a.settings_tab.play_sound != fresh.settings_tab.play_sound; }},
        {"auto load", BoardMode::Analysis, box("Auto Load"),
         [&](const App& a) { return a.settings_tab.auto_load_next != fresh.settings_tab.auto_load_next; }},
        {"eval bar", BoardMode::Analysis, box("Eval Bar"),
         [&](const App& a) { return a.view.eval_bar_shown != fresh.view.eval_bar_shown; }},
        {"hints", BoardMode::Analysis, box("Hints"),
         [&](const App& a) { return a.view.hints_shown != fresh.view.hints_shown; }},
        {"training", BoardMode::Analysis, box("Training"),
         [&](const App& a) { return a.view.training_shown != fresh.view.training_shown; }},
        {"course", BoardMode::Analysis, box("Course"),
         [&](const App& a) { return a.view.course_shown != fresh.view.course_shown; }},
        {"panel", BoardMode::Analysis, box("Panel"),
         [&](const App& a) { return a.view.panel_shown != fresh.view.panel_shown; }},
        {"take back", BoardMode::Analysis, press("⬅ Takeback"),
         [](const App& a) { return a.game.history.size() == 3 && a.game.redo_history.size() == 1; }},
        {"reset", BoardMode::Analysis, press("🔄 Reset"), [](const App& a) { return a.game.history.size() == 1; }},
        {"setup", BoardMode::Analysis, press("⚙ Setup"), [](const App& a) { return a.setup_page_open; }},
        {"report", BoardMode::Analysis, press("📊 Report"), [](const App& a) { return a.report.report_open; }},
        {"review", BoardMode::Analysis, press("🤖 Review Game"),
         [](const App& a) { return a.review.review_in_progress; }},
        {"start engine", BoardMode::VsEngine, press("▶ Start Engine"),
         [](const App& a) { return !a.engine.engine_stopped; }},
        {"stop engine", BoardMode::VsEngine, press("⏹ Stop Engine"),
         [](const App& a) { return a.engine.engine_stopped; }, true},
        {"side", BoardMode::VsEngine,
         [this] {
             // Looked up through `toolbar` at call time, so this finds the wired toolbar's pick
             // list.
             auto* side = toolbar->findChild<QComboBox*>();
             ASSERT_TRUE(side);
             emit side->activated(1);
         },
         [](const App& a) { return a.player_side == PlayerSide::Black; }},
    };
    // Each case gets a fresh game, so no case sees another's clicks.
    for (const auto& c : cases) {
        App app = game(c.mode);
        // Starts the engine through the same message the start button sends. The ASSERT confirms
        // it took before the stop click is tried.
        if (c.engine_on) {
            (void)app.update(msg::EngineRestartRequested{});
            ASSERT_FALSE(app.engine.engine_stopped) << c.rule;
        }
        // Guards against a predicate that already holds, which would pass without the click doing
        // anything.
        ASSERT_FALSE(c.done(app)) << c.rule << ": already so before the click";
        // A second toolbar under the same window whose callback applies each message straight to
        // `app`. The effect is therefore visible as soon as click returns.
        ui::FloatingToolbar wired(&window, [&app](Message m) { (void)app.update(std::move(m)); });
        // Swapped so the helpers search `wired`. It is restored before `wired` goes out of scope,
        // so `toolbar` never points at a destroyed widget.
        ui::FloatingToolbar* kept = toolbar;
        toolbar = &wired;
        // The wired toolbar shows the state derived from this app, so enabled buttons and ticks
        // match it. Take back works from four history entries down to three, with one in
        // redo_history. Reset goes back to one.
        toolbar->show_state(toolbar_state(app));
        c.click();
        toolbar = kept;
        EXPECT_TRUE(c.done(app)) << c.rule;
    }
}

// A click changes a check box or the side pick list by itself; when the state
// stays as it was (a setting applied later, or not at all), the next refresh
// puts every control back to the state, even though the snapshot is the same.
TEST_F(Toolbar, EveryRefreshShowsTheStateWhateverAClickDidToAControl) {
    // The ticks alternate, so a refresh that left any box as the click set it would show up.
    const ToolbarState state{.puzzle_index_text = {},
                             .flip_board = true,
                             .show_coordinates = false,
                             .eval_bar_shown = true,
                             .hints_shown = false,
                             .training_shown = true,
                             .course_shown = false,
                             .panel_shown = true,
                             .play_sound = false,
                             .auto_load_next = true,
                             .player_side = PlayerSide::White,
                             .board_mode = BoardMode::VsEngine};
    toolbar->show_state(state);
    const std::pair<const char*, bool> boxes[] = {
        {"Flip", true},    {"Coordinates", false}, {"Panel", true},    {"Sound", false}, {"Training", true},
        {"Course", false}, {"Auto Load", true},    {"Eval Bar", true}, {"Hints", false},
    };
    auto* side = toolbar->findChild<QComboBox*>();
    ASSERT_TRUE(side);
    // Each click flips its box locally and sends one message to `sent`. Nothing applies the
    // message, so the state stays as it was.
    for (const auto& [text, on] : boxes) {
        QCheckBox* box = check_box(text);
        ASSERT_TRUE(box) << text;
        ASSERT_EQ(box->isChecked(), on) << text;
        box->click();
        ASSERT_NE(box->isChecked(), on) << text << ": the click ticked it";
    }
    // setCurrentIndex changes the list without emitting activated, so it adds no message.
    side->setCurrentIndex(1);
    // The same snapshot again. The toolbar must not skip the refresh just because the state is
    // unchanged.
    toolbar->show_state(state);
    for (const auto& [text, on] : boxes) EXPECT_EQ(check_box(text)->isChecked(), on) << text;
    // PlayerSide::White sits at index 0.
    EXPECT_EQ(side->currentIndex(), 0);
    // Nine messages, one per box click. The setCurrentIndex call and both refreshes send none.
    EXPECT_EQ(sent.size(), std::size(boxes)) << "one message per click, none from the refresh";
}

// A press and release on the handle must start and end a move drag. On the grip they must start
// and end a resize drag.
TEST_F(Toolbar, TheHandleMovesAndTheGripResizes) {
    toolbar->show_state(ToolbarState{});
    // Press and release at the widget's centre, with no move in between.
    auto press_and_release = [](QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    };
    QWidget* handle = nullptr;
    QWidget* grip = nullptr;
    for (auto* w : toolbar->findChildren<QWidget*>()) {
        // WA_SetCursor marks widgets whose cursor was set on them, which separates the handle and
        // grip from widgets that only inherit a cursor.
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::SizeAllCursor) handle = w;
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::SizeFDiagCursor) grip = w;
    }
    ASSERT_TRUE(handle && grip);
    press_and_release(handle);
    press_and_release(grip);
    // Exactly four messages in order: start Move, end, start Resize, end.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent, (std::vector<Message>{msg::ToolbarDragStarted{msg::ToolbarDrag::Move}, msg::ToolbarDragEnded{},
                                          msg::ToolbarDragStarted{msg::ToolbarDrag::Resize}, msg::ToolbarDragEnded{}}));
}

// The checks match the colour's "rgba(r, g, b" prefix and leave the alpha open. BlueDark shares
// white with Enby.
TEST_F(Toolbar, SectionLabelsAreWhiteOnEnbyAndBlackOnTrans) {
    const struct {
        BoardTheme theme;
        const char* colour;
    } cases[] = {{BoardTheme::Enby, "color: rgba(255, 255, 255"},
                 {BoardTheme::Trans, "color: rgba(0, 0, 0"},
                 {BoardTheme::BlueDark, "color: rgba(255, 255, 255"}};
    for (const auto& c : cases) {
        toolbar->show_state(
            ToolbarState{.puzzle_index_text = {}, .board_mode = BoardMode::Analysis, .board_theme = c.theme});
        QLabel* section = label("ANALYSIS:");
        ASSERT_TRUE(section);
        EXPECT_TRUE(section->styleSheet().contains(QString::fromLatin1(c.colour)))
            << int(c.theme) << " " << section->styleSheet().toStdString();
    }
}

// Covers render from an App: hidden without an engine, docked while collapsed, then placed from
// the saved geometry and kept inside the window.
TEST_F(Toolbar, DockedAtTheTopUntilDetachedThenAtTheSavedGeometryInsideTheWindow) {
    const testing::BoardAppHome translated;
    const testing::TempHome& home = translated.home();
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_ready = true;
    // With no engine path applied, the toolbar stays hidden.
    toolbar->render(app);  // no engine configured: the engine integrity screen stands alone
    EXPECT_FALSE(toolbar->isVisibleTo(&window));

    const std::string engine = (home.work() / "engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    app.settings_tab.applied.engine_path = engine;
    app.engine.engine_file_found = true;
    // Saved geometry that takes effect only once the toolbar is detached.
    app.toolbar.x = 30;
    app.toolbar.y = 80;
    app.toolbar.width = 290;
    app.toolbar.height = 600;

    // As the program starts: a strip across the top, as tall as its rows,
    // with no handle or grip; its button detaches it.
    ASSERT_TRUE(app.toolbar.collapsed);
    toolbar->render(app);
    EXPECT_TRUE(toolbar->isVisibleTo(&window));
    EXPECT_TRUE(toolbar->docked());
    // Docked, it spans the window's full width from the top-left corner, with its height from
    // docked_height for that width.
    EXPECT_EQ(toolbar->geometry(), QRect(0, 0, window.width(), toolbar->docked_height(window.width())));
    EXPECT_LT(toolbar->height(), 150) << "the rows run on in few lines";
    // While docked, the handle and grip found by their cursors must all be hidden.
    for (auto* w : toolbar->findChildren<QWidget*>()) {
        const bool drags = w->cursor().shape() == Qt::SizeAllCursor || w->cursor().shape() == Qt::SizeFDiagCursor;
        if (w->testAttribute(Qt::WA_SetCursor) && drags) {
            EXPECT_FALSE(w->isVisibleTo(toolbar)) << "handle or grip";
        }
    }
    auto* dock = toolbar->findChild<QPushButton*>(QStringLiteral("toolbar_dock"));
    ASSERT_TRUE(dock);
    EXPECT_EQ(dock->toolTip().toStdString(), "Detach the toolbar and let it float over the window");
    // The click only sends the message and leaves the toolbar docked. The test applies the change
    // by hand below.
    dock->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Message(msg::ToggleToolbarCollapsed{}));

    app.toolbar.collapsed = false;
    toolbar->render(app);
    EXPECT_FALSE(toolbar->docked());
    EXPECT_EQ(dock->toolTip().toStdString(), "Dock the toolbar at the top of the window");
    // The position and width come straight from the saved values. The height fits the content but
    // never exceeds the saved 600.
    EXPECT_EQ(toolbar->geometry().topLeft(), QPoint(30, 80));
    EXPECT_EQ(toolbar->width(), 290);
    EXPECT_LE(toolbar->height(), 600);
    EXPECT_GT(toolbar->height(), 50);

    // At 900 the rows wrap less than at 290, so the height drops below 600. At 220 it must grow
    // past the wide height.
    app.toolbar.width = 900;  // wider: the rows wrap less, so it gets lower
    toolbar->render(app);
    EXPECT_LT(toolbar->height(), 600);
    const int wide_height = toolbar->height();
    app.toolbar.width = 220;
    toolbar->render(app);
    EXPECT_GT(toolbar->height(), wide_height);

    // The saved height is an upper bound even when the content needs more.
    app.toolbar.height = 200;  // the saved height caps it; the rest scrolls
    toolbar->render(app);
    EXPECT_LE(toolbar->height(), 200);

    // Saved beyond the window's edges, or the window made smaller than the
    // saved geometry: the card stays whole inside the window.
    const QRect inside(QPoint(0, 0), window.size());
    // A saved position far outside the 1000x700 window is pulled back so the whole card lies
    // inside it.
    app.toolbar.x = 5000;
    app.toolbar.y = 5000;
    toolbar->render(app);
    EXPECT_TRUE(inside.contains(toolbar->geometry())) << toolbar->x() << "," << toolbar->y();
    app.toolbar.x = 700;
    app.toolbar.y = 300;
    app.toolbar.width = 290;
    app.toolbar.height = 600;
    // In a 600x350 window the card moves in from (700, 300) but keeps its saved 290 width.
    window.resize(600, 350);
    toolbar->render(app);
    EXPECT_TRUE(QRect(0, 0, 600, 350).contains(toolbar->geometry()))
        << toolbar->x() << "," << toolbar->y() << " " << toolbar->width() << "x" << toolbar->height();
    EXPECT_EQ(toolbar->width(), 290);
    // Below the card's least size it must still fit, so its size gives way too.
    window.resize(200, 150);  // smaller than the card's least size
    toolbar->render(app);
    EXPECT_TRUE(QRect(0, 0, 200, 150).contains(toolbar->geometry()));
    // The clamping never wrote back to app.toolbar, so a large window again shows the card at the
    // saved (700, 300).
    window.resize(1000, 700);  // larger again: back where the user left it
    toolbar->render(app);
    EXPECT_EQ(toolbar->geometry().topLeft(), QPoint(700, 300));
}

}  // namespace
}  // namespace corvane

#include "ui/main_window.h"
#include "ui/runtime.h"
#include "window/toolbar_geometry.h"

namespace corvane {
namespace {

// Press and release name the left button as the one that changed, while moves name none. `buttons`
// gives the held-button state separately.
void send_toolbar_mouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButtons buttons) {
    QMouseEvent event(type, local, target->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// End to end through the runtime: detach, drag the handle, release, then check the app state, the
// file written by the runtime and the widget's position.
TEST(ToolbarDrag, TheHandleDragsTheToolbarInTheWindowAndTheGeometryIsSaved) {
    testing::TempHome home;
    testing::qt_application();
    const std::string engine = (home.work() / "engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_ready = true;
    app.settings_tab.applied.engine_path = engine;
    app.engine.engine_file_found = true;
    testing::ShownWindow shown(std::move(app), QSize(1000, 700));
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();

    auto* toolbar = window.findChild<ui::FloatingToolbar*>();
    ASSERT_TRUE(toolbar);
    // The runtime renders asynchronously, so the test waits for the first render to show the
    // toolbar.
    ASSERT_TRUE(testing::wait_until([&] { return toolbar->isVisible(); }));
    EXPECT_EQ(toolbar->pos(), QPoint(0, 0)) << "docked";
    // The click goes through the runtime, which undocks the toolbar to the boot state's saved
    // position (30, 80).
    toolbar->findChild<QPushButton*>(QStringLiteral("toolbar_dock"))->click();
    ASSERT_TRUE(testing::wait_until([&] { return toolbar->pos() == QPoint(30, 80); }));
    QWidget* handle = nullptr;
    for (auto* w : toolbar->findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::SizeAllCursor) handle = w;
    ASSERT_TRUE(handle);

    // The press must set toolbar.moving, and the runtime must report at least one running stream
    // for the drag.
    send_toolbar_mouse(handle, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().toolbar.moving && runtime.running_streams() > 0; }));
    send_toolbar_mouse(&window, QEvent::MouseMove, {100, 100}, Qt::LeftButton);  // only sets the anchor
    // Moving 50 right and 20 down from the anchor at (100, 100) shifts (30, 80) to (80, 100).
    send_toolbar_mouse(&window, QEvent::MouseMove, {150, 120}, Qt::LeftButton);
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().toolbar.x == 80.0f; }));
    EXPECT_EQ(runtime.app().toolbar.y, 100.0f);
    // The release ends the drag, which clears toolbar.moving.
    send_toolbar_mouse(&window, QEvent::MouseButtonRelease, {150, 120}, Qt::NoButton);
    ASSERT_TRUE(testing::wait_until([&] { return !runtime.app().toolbar.moving; }));
    // Written by the runtime's file writer, off the GUI thread.
    EXPECT_TRUE(
        testing::wait_until([] { return format_toolbar_geometry(read_toolbar_geometry()) == "80,100,290,600"; }));
    // The widget follows the app state to the dragged position.
    ASSERT_TRUE(testing::wait_until([&] { return toolbar->pos() == QPoint(80, 100); }));
}

}  // namespace
}  // namespace corvane
