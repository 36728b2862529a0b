#include <gtest/gtest.h>

#include <fstream>

#include "core/app.h"
#include "shell/data_folder.h"
#include "shell/toolbar_geometry.h"
#include "support/board_app.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

using testing::boot_state_app;

bool has_window_action(const Task& task, effect::WindowActionKind kind) {
    for (const auto& e : task.effects)
        if (const auto* action = std::get_if<effect::WindowAction>(&e); action && action->kind == kind) return true;
    return false;
}

TEST(ToolbarUpdate, ControlsActExactlyLikeTheMessageTheyStandFor) {
    testing::TempHome home;
    const std::string engine = (home.work() / "engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";

    App via_toolbar = boot_state_app();
    App direct = boot_state_app();
    via_toolbar.engine_launch.engine_path = direct.engine_launch.engine_path = engine;

    (void)via_toolbar.update(msg::FloatingToolbar{toolbar::StartEngine{}});
    (void)direct.update(msg::EngineRestartRequested{});
    EXPECT_FALSE(via_toolbar.engine_stopped);
    EXPECT_EQ(via_toolbar.engine_launch, direct.engine_launch);

    (void)via_toolbar.update(msg::FloatingToolbar{toolbar::StopEngine{}});
    EXPECT_TRUE(via_toolbar.engine_stopped);
}

TEST(ToolbarUpdate, DragMovesFromTheSecondStepAndResizeStopsAtTheMinimum) {
    testing::TempHome home;
    App app = boot_state_app();
    (void)app.update(msg::FloatingToolbar{toolbar::CursorMoved{5, 5}});  // no drag: nothing
    EXPECT_EQ(app.toolbar_x, 30.0f);

    (void)app.update(msg::FloatingToolbar{toolbar::StartMove{}});
    (void)app.update(msg::FloatingToolbar{toolbar::CursorMoved{100, 100}});
    EXPECT_EQ(app.toolbar_x, 30.0f);  // the first step only sets the anchor
    (void)app.update(msg::FloatingToolbar{toolbar::CursorMoved{110, 95}});
    EXPECT_EQ(app.toolbar_x, 40.0f);
    EXPECT_EQ(app.toolbar_y, 75.0f);
    (void)app.update(msg::FloatingToolbar{toolbar::DragEnded{}});
    EXPECT_FALSE(app.toolbar_moving);
    EXPECT_EQ(format_toolbar_geometry(read_toolbar_geometry()), "40,75,290,600");

    (void)app.update(msg::FloatingToolbar{toolbar::StartResize{}});
    (void)app.update(msg::FloatingToolbar{toolbar::CursorMoved{0, 0}});
    (void)app.update(msg::FloatingToolbar{toolbar::CursorMoved{-500, -900}});
    EXPECT_EQ(app.toolbar_width, 220.0f);
    EXPECT_EQ(app.toolbar_height, 200.0f);
}

TEST(WindowUpdate, CloseWithTheEngineOffAsksForTheMaximisedStateThenSavesAndCloses) {
    testing::TempHome home;
    App app = boot_state_app();
    const Task ask = app.update(msg::EventOccurred{event::CloseRequested{}});
    EXPECT_TRUE(has_window_action(ask, effect::WindowActionKind::QueryMaximized));
    const Task close = app.update(msg::ExitWithMaximized{true});
    EXPECT_TRUE(has_window_action(close, effect::WindowActionKind::Close));
    EXPECT_TRUE(std::filesystem::exists(app_data_path("settings.json")));
    EXPECT_TRUE(TessarollConfig::load().maximized);
}

TEST(WindowUpdate, CloseWhileTheEngineStartsIsRememberedUntilItsQueueArrives) {
    testing::TempHome home;
    App app = boot_state_app();
    app.engine_stopped = false;
    EXPECT_TRUE(app.update(msg::EventOccurred{event::CloseRequested{}}).empty());

    auto queue = make_channel<EngineCommand>(stream_channel_capacity);
    (void)app.update(msg::EngineReady{queue.sender});
    EXPECT_EQ(queue.receiver.try_receive(), engine_exit_command);

    const Task close = app.update(msg::EngineStopped{true});
    EXPECT_TRUE(has_window_action(close, effect::WindowActionKind::Close));
    EXPECT_TRUE(app.engine_stopped);
}

TEST(WindowUpdate, CloseWithTheEngineRunningSendsExitWithoutEverWaiting) {
    testing::TempHome home;
    App app = boot_state_app();
    app.engine_stopped = false;
    auto queue = make_channel<EngineCommand>(1);
    app.engine_sender = queue.sender;
    EXPECT_TRUE(app.update(msg::EventOccurred{event::CloseRequested{}}).empty());  // the window stays open
    EXPECT_EQ(queue.receiver.try_receive(), engine_exit_command);

    // A full queue: the send waits on a worker, never in the update step.
    (void)queue.sender.try_send("position");
    const Task task = app.update(msg::EventOccurred{event::CloseRequested{}});
    ASSERT_EQ(task.effects.size(), 1u);
    const auto& job = std::get<effect::Job>(task.effects[0]);
    EXPECT_EQ(queue.receiver.try_receive(), "position");
    EXPECT_TRUE(std::holds_alternative<msg::Noop>(job.run()));
    EXPECT_EQ(queue.receiver.try_receive(), engine_exit_command);

    const Task close = app.update(msg::EngineStopped{true});
    EXPECT_TRUE(has_window_action(close, effect::WindowActionKind::Close));
}

TEST(WindowUpdate, CloseWithTheEngineGoneClosesAsWithTheEngineOff) {
    testing::TempHome home;
    App app = boot_state_app();
    app.engine_stopped = false;
    auto queue = make_channel<EngineCommand>(1);
    app.engine_sender = queue.sender;
    queue.receiver.close();
    const Task task = app.update(msg::EventOccurred{event::CloseRequested{}});
    EXPECT_TRUE(has_window_action(task, effect::WindowActionKind::QueryMaximized));
}

TEST(WindowUpdate, ResizeIsStoredOnlyWhileThePanelIsExpanded) {
    App app = boot_state_app();
    app.settings_tab.window_height = 680;
    app.settings_tab.window_width = 1010;
    const Task collapse = app.update(msg::TogglePanelCollapsed{});
    ASSERT_EQ(collapse.effects.size(), 1u);
    const auto& action = std::get<effect::WindowAction>(collapse.effects[0]);
    EXPECT_EQ(action.width, 585.0f);
    EXPECT_EQ(action.height, 680.0f);
    (void)app.update(msg::EventOccurred{event::Resized{585, 680}});
    EXPECT_EQ(app.settings_tab.window_width, 1010.0f);
    const Task expand = app.update(msg::TogglePanelCollapsed{});
    EXPECT_EQ(std::get<effect::WindowAction>(expand.effects[0]).width, 1010.0f);
    (void)app.update(msg::EventOccurred{event::Resized{900, 700}});
    EXPECT_EQ(app.settings_tab.window_width, 900.0f);
}

TEST(WindowUpdate, TheLauncherGetsOnlyWebLinksAndExistingAbsolutePaths) {
    testing::TempHome home;
    App app = boot_state_app();
    const struct {
        std::string target;
        bool launched;
    } cases[] = {
        {"https://lichess.org/training/0009B", true},
        {"http://example.org/x", true},
        {(home.work()).string(), true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"relative/path", false},
        {"/no/such/file", false},
        {"https://x.org/\nrm", false},
    };
    for (const auto& c : cases) {
        const Task task = app.update(msg::OpenWithLauncher{c.target});
        EXPECT_EQ(!task.empty(), c.launched) << c.target;
    }
}

}  // namespace
}  // namespace corvane
