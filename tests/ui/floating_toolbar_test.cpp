#include "ui/floating_toolbar.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <fstream>

#include "support/board_app.h"
#include "support/qt_application.h"
#include "theme/theme_palette.h"

namespace corvane {
namespace {

class Toolbar : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1000, 700);
        toolbar = new ui::FloatingToolbar(&window, [this](ToolbarMessage m) { sent.push_back(std::move(m)); });
    }

    QPushButton* button(const char* text) const {
        for (auto* b : toolbar->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text) && b->isVisibleTo(toolbar)) return b;
        return nullptr;
    }
    QCheckBox* check_box(const char* text) const {
        for (auto* b : toolbar->findChildren<QCheckBox*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }
    QLabel* label(const char* text) const {
        for (auto* l : toolbar->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(text) && l->isVisibleTo(toolbar)) return l;
        return nullptr;
    }

    QApplication& application = testing::qt_application();  // before any widget
    QWidget window;
    ui::FloatingToolbar* toolbar = nullptr;
    std::vector<ToolbarMessage> sent;
};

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
         ToolbarState{.puzzle_count = 0, .prev_enabled = false, .next_enabled = false, .puzzle_state = 0},
         {{"PUZZLE:", true}, {"⏮ Prev", true, false}, {"⏭ Next", true, false}, {"☆ Fav", true}, {"Go", true}}},
        {"last puzzle, a favourite",
         ToolbarState{.puzzle_count = 5, .prev_enabled = true, .next_enabled = false, .is_favourite = true},
         {{"⏮ Prev", true, true}, {"⏭ Next", true, false}, {"⭐ Unfav", true}, {"☆ Fav", false}}},
        {"search found nothing",
         ToolbarState{.puzzle_count = 5, .next_enabled = true, .puzzle_state = 2},
         {{"🔁 Redo", true, false},
          {"☆ Fav", true, false},
          {"💡 Hint", true, false},
          {"Go", true, false},
          {"⏭ Next", true, true}}},
        {"analysis at the start",
         ToolbarState{.history_len = 1, .board_mode = BoardMode::Analysis},
         {{"ANALYSIS:", true},
          {"🔄 Reset", true},
          {"⬅ Takeback", false},
          {"📌 Main Line", false},
          {"🤖 Review Game", true},
          {"⏮ Prev", false}}},
        {"analysis with moves, a main line and a review",
         ToolbarState{.history_len = 3,
                      .review_in_progress = true,
                      .main_line_available = true,
                      .board_mode = BoardMode::Analysis},
         {{"⬅ Takeback", true}, {"📌 Main Line", true}, {"⏳ Analyzing...", true}}},
        {"vs engine at the start",
         ToolbarState{.history_len = 1, .engine_running = true, .board_mode = BoardMode::VsEngine},
         {{"GAME:", true}, {"⬅ Takeback", true, false}, {"⏹ Stop Engine", true}, {"▶ Start Engine", false}}},
        {"trainer",
         ToolbarState{.history_len = 1, .board_mode = BoardMode::OpeningTrainer},
         {{"COURSE:", true}, {"⬅ Takeback", false}, {"▶ Start Engine", true}}},
    };
    for (const auto& c : cases) {
        toolbar->show_state(c.state);
        for (const auto& e : c.expect) {
            QPushButton* b = button(e.text);
            QLabel* l = label(e.text);
            EXPECT_EQ(b != nullptr || l != nullptr, e.present) << c.rule << ": " << e.text;
            if (b && e.present) EXPECT_EQ(b->isEnabled(), e.enabled) << c.rule << ": " << e.text;
        }
    }
}

TEST_F(Toolbar, ControlsSendTheirToolbarMessages) {
    toolbar->show_state(ToolbarState{.flip_board = false, .player_side = 2, .board_mode = BoardMode::VsPgn});
    EXPECT_FALSE(check_box("Flip")->isChecked());
    check_box("Flip")->click();
    button("⚙ Setup")->click();
    button("▶ Start Engine")->click();
    auto* side = toolbar->findChild<QComboBox*>();
    ASSERT_TRUE(side);
    EXPECT_EQ(side->currentIndex(), 2);
    emit side->activated(1);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(std::get<toolbar::FlipToggled>(sent[0]).on, true);
    EXPECT_TRUE(std::holds_alternative<toolbar::OpenSetup>(sent[1]));
    EXPECT_TRUE(std::holds_alternative<toolbar::StartEngine>(sent[2]));
    EXPECT_EQ(std::get<toolbar::SetPlayerSide>(sent[3]).side, 1);

    // The state, not the click, decides what the check box shows.
    toolbar->show_state(ToolbarState{.engine_running = true, .flip_board = false, .board_mode = BoardMode::VsPgn});
    EXPECT_FALSE(check_box("Flip")->isChecked());
    button("⏹ Stop Engine")->click();
    EXPECT_TRUE(std::holds_alternative<toolbar::StopEngine>(sent.back()));
}

TEST_F(Toolbar, TheHandleMovesAndTheGripResizes) {
    toolbar->show_state(ToolbarState{});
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
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::SizeAllCursor) handle = w;
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::SizeFDiagCursor) grip = w;
    }
    ASSERT_TRUE(handle && grip);
    press_and_release(handle);
    press_and_release(grip);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<toolbar::StartMove>(sent[0]));
    EXPECT_TRUE(std::holds_alternative<toolbar::DragEnded>(sent[1]));
    EXPECT_TRUE(std::holds_alternative<toolbar::StartResize>(sent[2]));
    EXPECT_TRUE(std::holds_alternative<toolbar::DragEnded>(sent[3]));
}

TEST_F(Toolbar, SectionLabelsAreWhiteOnEnbyAndBlackOnTrans) {
    const struct {
        BoardTheme theme;
        const char* colour;
    } cases[] = {{BoardTheme::Enby, "color: rgba(255, 255, 255"},
                 {BoardTheme::Trans, "color: rgba(0, 0, 0"},
                 {BoardTheme::BlueDark, "color: rgba(255, 255, 255"}};
    for (const auto& c : cases) {
        toolbar->show_state(ToolbarState{.board_mode = BoardMode::Analysis, .board_theme = c.theme});
        QLabel* section = label("ANALYSIS:");
        ASSERT_TRUE(section);
        EXPECT_TRUE(section->styleSheet().contains(QString::fromLatin1(c.colour)))
            << int(c.theme) << " " << section->styleSheet().toStdString();
    }
}

TEST_F(Toolbar, PlacedAtTheSavedGeometryAndHiddenOnTheEngineScreen) {
    testing::TempHome home;
    App app = testing::boot_state_app();
    app.puzzle_db_ready = true;
    toolbar->render(app);  // no engine configured: the engine integrity screen stands alone
    EXPECT_FALSE(toolbar->isVisibleTo(&window));

    const std::string engine = (home.work() / "engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    app.settings_tab.applied.engine_path = engine;
    app.engine_file_found = true;
    app.toolbar_x = 30;
    app.toolbar_y = 80;
    app.toolbar_width = 290;
    app.toolbar_height = 600;
    toolbar->render(app);
    EXPECT_TRUE(toolbar->isVisibleTo(&window));
    EXPECT_EQ(toolbar->geometry().topLeft(), QPoint(30, 80));
    EXPECT_EQ(toolbar->width(), 290);
    EXPECT_LE(toolbar->height(), 600);
    EXPECT_GT(toolbar->height(), 50);

    app.toolbar_width = 900;  // wider: the rows wrap less, so it gets lower
    toolbar->render(app);
    EXPECT_LT(toolbar->height(), 600);
    const int wide_height = toolbar->height();
    app.toolbar_width = 220;
    toolbar->render(app);
    EXPECT_GT(toolbar->height(), wide_height);

    app.toolbar_height = 200;  // the saved height caps it; the rest scrolls
    toolbar->render(app);
    EXPECT_LE(toolbar->height(), 200);

    app.toolbar_x = 5000;  // moved off the window: kept reachable
    app.toolbar_y = 5000;
    toolbar->render(app);
    EXPECT_LE(toolbar->x(), window.width() - 40);
    EXPECT_LE(toolbar->y(), window.height() - 40);
}

}  // namespace
}  // namespace corvane

#include "ui/main_window.h"
#include "ui/runtime.h"
#include "window/toolbar_geometry.h"

namespace corvane {
namespace {

void send_mouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButtons buttons) {
    QMouseEvent event(type, local, target->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

TEST(ToolbarDrag, TheHandleDragsTheToolbarInTheWindowAndTheGeometryIsSaved) {
    testing::TempHome home;
    testing::qt_application();
    const std::string engine = (home.work() / "engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    App app = testing::boot_state_app();
    app.puzzle_db_ready = true;
    app.settings_tab.applied.engine_path = engine;
    app.engine_file_found = true;
    ui::Runtime runtime(std::move(app));
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.resize(1000, 700);
    window.show();
    runtime.start(Task::none());

    auto* toolbar = window.findChild<ui::FloatingToolbar*>();
    ASSERT_TRUE(toolbar);
    ASSERT_TRUE(testing::wait_until([&] { return toolbar->isVisible(); }));
    EXPECT_EQ(toolbar->pos(), QPoint(30, 80));
    QWidget* handle = nullptr;
    for (auto* w : toolbar->findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::SizeAllCursor) handle = w;
    ASSERT_TRUE(handle);

    send_mouse(handle, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().toolbar_moving && runtime.running_streams() > 0; }));
    send_mouse(&window, QEvent::MouseMove, {100, 100}, Qt::LeftButton);  // only sets the anchor
    send_mouse(&window, QEvent::MouseMove, {150, 120}, Qt::LeftButton);
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().toolbar_x == 80.0f; }));
    EXPECT_EQ(runtime.app().toolbar_y, 100.0f);
    send_mouse(&window, QEvent::MouseButtonRelease, {150, 120}, Qt::NoButton);
    ASSERT_TRUE(testing::wait_until([&] { return !runtime.app().toolbar_moving; }));
    // Written by the runtime's file writer, off the GUI thread.
    EXPECT_TRUE(
        testing::wait_until([] { return format_toolbar_geometry(read_toolbar_geometry()) == "80,100,290,600"; }));
    ASSERT_TRUE(testing::wait_until([&] { return toolbar->pos() == QPoint(80, 100); }));
}

}  // namespace
}  // namespace corvane
