// The update steps of the window and the toolbar: whole tasks compared, no
// files touched (reads go through the fake environment).

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "base/channel.h"
#include "core/app.h"
#include "core/task.h"

namespace corvane {
namespace {

using testing::boot_state_app;
using testing::FakeEnvironment;

// Wraps a WindowAction of one kind in a Task, so the tests can compare whole tasks.
Task window(effect::WindowActionKind kind) { return Task::window(effect::WindowAction{kind}); }

// The settings a close writes are window width, height and the maximised flag. Other fields keep
// the SettingsChange defaults, so an expected WriteSettings names only these.
SettingsChange window_state(float width, float height, bool maximized) {
    SettingsChange change;
    change.window_width = width;
    change.window_height = height;
    change.maximized = maximized;
    return change;
}

TEST(EngineStartStop, StartsTrimmedAndStopsOnTheUsersCommand) {
    auto environment = std::make_shared<FakeEnvironment>();
    // The fake environment counts only the listed paths as existing files.
    environment->files = {"/opt/engine"};
    App app = boot_state_app(environment);
    // The spaces around the path must be trimmed by the restart request before the start.
    app.engine.engine_launch.engine_path = " /opt/engine ";
    // The counter is read first, so the restart can be checked to raise it by exactly one.
    const std::uint64_t launches = app.engine.engine_launch.launch_counter;

    // No task is returned: the start shows as state, with engine_stopped false and a new counter,
    // from which subscriptions() derives the engine stream.
    EXPECT_EQ(app.update(msg::EngineRestartRequested{}), Task::none());
    EXPECT_FALSE(app.engine.engine_stopped);
    EXPECT_EQ(app.engine.engine_launch.engine_path, "/opt/engine");  // started trimmed
    EXPECT_EQ(app.engine.engine_launch.launch_counter, launches + 1);

    (void)app.update(msg::StopEngine{});
    // A stop only sets the flag; it does not ask the window to exit.
    EXPECT_TRUE(app.engine.engine_stopped);
    EXPECT_FALSE(app.window.exit_requested) << "a stop is not a close";
}

// Asked to close while the engine runs, the window waits for the engine; a
// stop in between ends the wait: the window state is saved and it closes.
TEST(EngineStartStop, AStopWhileTheWindowWaitsToCloseSavesAndCloses) {
    auto environment = std::make_shared<FakeEnvironment>();
    environment->files = {"/opt/engine"};
    App app = boot_state_app(environment);
    app.engine.engine_launch.engine_path = "/opt/engine";
    (void)app.update(msg::EngineRestartRequested{});
    // EngineReady hands the app a sender, so the close request waits for the engine instead of
    // asking for the maximised state.
    auto queue = make_channel<EngineCommand>(1);
    (void)app.update(msg::EngineReady{queue.sender});
    (void)app.update(msg::EventOccurred{event::CloseRequested{}});
    ASSERT_TRUE(app.window.exit_requested);
    // The expected settings are 1010 by 680 and not maximised, since no maximised query was made
    // during the wait.
    EXPECT_EQ(app.update(msg::StopEngine{}), Task::of(effect::WriteSettings{window_state(1010, 680, false), true}));
    EXPECT_TRUE(app.engine.engine_stopped);
}

TEST(EngineStartStop, AnEngineFileThatIsNotThereStartsNothing) {
    // The default environment has no file at this path, so the restart leaves the engine stopped.
    App app = boot_state_app();
    app.engine.engine_launch.engine_path = "/opt/engine";
    EXPECT_EQ(app.update(msg::EngineRestartRequested{}), Task::none());
    EXPECT_TRUE(app.engine.engine_stopped);
}

TEST(ToolbarUpdate, DragMovesFromTheSecondStepSavesAtTheEndAndResizeStopsAtTheMinimum) {
    App app = boot_state_app();
    (void)app.update(msg::ToolbarCursorMoved{5, 5});  // no drag: nothing
    EXPECT_EQ(app.toolbar.x, 30.0f);

    (void)app.update(msg::ToolbarDragStarted{msg::ToolbarDrag::Move});
    (void)app.update(msg::ToolbarCursorMoved{100, 100});
    EXPECT_EQ(app.toolbar.x, 30.0f);  // the first step only sets the anchor
    (void)app.update(msg::ToolbarCursorMoved{110, 95});
    // Worked step: the anchor is (100,100) and the cursor moves to (110,95), so x goes from 30 to
    // 40 and y from 80 to 75.
    EXPECT_EQ(app.toolbar.x, 40.0f);
    EXPECT_EQ(app.toolbar.y, 75.0f);
    // Ending the drag saves x, y, width and height and clears the moving flag.
    EXPECT_EQ(app.update(msg::ToolbarDragEnded{}), Task::of(effect::SaveToolbarGeometry{{40, 75, 290, 600}}));
    EXPECT_FALSE(app.toolbar.moving);

    (void)app.update(msg::ToolbarDragStarted{msg::ToolbarDrag::Resize});
    (void)app.update(msg::ToolbarCursorMoved{0, 0});
    (void)app.update(msg::ToolbarCursorMoved{-500, -900});
    // From an anchor at (0,0), a move to (-500,-900) would take 290 by 600 below zero, but the
    // size stops at 220 by 200.
    EXPECT_EQ(app.toolbar.width, 220.0f);
    EXPECT_EQ(app.toolbar.height, 200.0f);
}

// The capture travels inside the dialog's answer; the chosen path is all the
// runtime adds, and a cancel keeps the capture but names no file.
TEST(WindowUpdate, AScreenshotAsksForAPathWhoseAnswerCarriesTheCapture) {
    App app = boot_state_app();
    WindowScreenshot shot;
    // Eight bytes make two by one pixels of four RGBA bytes each.
    shot.rgba = std::string(8, '\x7f');
    shot.width = 2;
    shot.height = 1;
    const Task task = app.update(msg::ScreenshotCaptured{shot});
    ASSERT_EQ(task.effects.size(), 1u);
    const auto* dialog = std::get_if<effect::FileDialog>(&task.effects[0]);
    ASSERT_NE(dialog, nullptr);
    // The dialog holds the answer with no path yet but with the capture. It is a Save dialog with
    // one filter that accepts jpg and jpeg.
    EXPECT_EQ(*dialog, (effect::FileDialog{msg::ScreenshotPathChosen{std::nullopt, shot},
                                           effect::DialogMode::Save,
                                           {{"jpg", {"jpg", "jpeg"}}},
                                           "",
                                           ""}));
    // dialog_answer fills the chosen path into that answer.
    EXPECT_EQ(dialog_answer(*dialog, std::string("/pics/board.jpg")),
              Message(msg::ScreenshotPathChosen{"/pics/board.jpg", shot}));
    // A cancel keeps the capture but names no path.
    EXPECT_EQ(dialog_answer(*dialog, std::nullopt), Message(msg::ScreenshotPathChosen{std::nullopt, shot}));
}

TEST(WindowUpdate, CloseWithTheEngineOffAsksForTheMaximisedStateThenSavesAndCloses) {
    App app = boot_state_app();
    // With the engine off, a close first asks the window whether it is maximised, and that answer
    // then writes the settings.
    EXPECT_EQ(app.update(msg::EventOccurred{event::CloseRequested{}}),
              window(effect::WindowActionKind::QueryMaximized));
    EXPECT_EQ(app.update(msg::ExitWithMaximized{true}),
              Task::of(effect::WriteSettings{window_state(1010, 680, true), true}));
}

TEST(WindowUpdate, AFailedSaveAtCloseIsShownAndTheNextCloseClosesWithoutSaving) {
    App app = boot_state_app();
    (void)app.update(msg::EventOccurred{event::CloseRequested{}});
    (void)app.update(msg::ExitWithMaximized{false});
    const Task shown =
        app.update(msg::FileWriteFailed{"/home/u/.local/share/Corvane/settings.json", "Disk full", true});
    EXPECT_EQ(shown, Task::of(effect::PrintLine{"Error saving config: Disk full", true}));
    EXPECT_NE(app.notice.text.find("settings.json"), std::string::npos);
    EXPECT_NE(app.notice.text.find("Disk full"), std::string::npos);
    // After that failure the next close closes directly instead of querying and saving again.
    EXPECT_EQ(app.update(msg::EventOccurred{event::CloseRequested{}}), window(effect::WindowActionKind::Close));
}

TEST(WindowUpdate, AFailedExportIsShownWithoutTheSettingsDiagnostic) {
    App app = boot_state_app();
    // An export failure returns no task and leaves close_without_saving untouched.
    EXPECT_EQ(app.update(msg::FileWriteFailed{"/home/u/puzzles.pdf", "Permission denied", false}), Task::none());
    EXPECT_NE(app.notice.text.find("puzzles.pdf"), std::string::npos);
    EXPECT_FALSE(app.window.close_without_saving);
}

TEST(WindowUpdate, ANoticeClearsWhenWhatItReportsSucceedsAndASaveSaysWhereItWent) {
    testing::SourceTranslations translations;
    const std::string settings = "/home/u/.local/share/Corvane/settings.json";
    const std::string pdf = "/home/u/puzzles.pdf";
    App app = boot_state_app();

    // A quiet write of another file leaves a failure shown; its own success clears it.
    (void)app.update(msg::FileWriteFailed{settings, "Disk full", false});
    // A success for another file leaves the failure shown; only a success for the failed path
    // clears the notice to its default.
    EXPECT_EQ(app.update(msg::FileWritten{"/home/u/.local/share/Corvane/toolbar_state.dat", false}), Task::none());
    EXPECT_TRUE(app.notice.failure);
    EXPECT_EQ(app.update(msg::FileWritten{settings, false}), Task::none());
    EXPECT_EQ(app.notice, Notice{});

    // A failed export, then a good one elsewhere: the good one is what shows.
    (void)app.update(msg::FileWriteFailed{pdf, "Permission denied", false});
    (void)app.update(msg::FileWritten{"/home/u/other.pdf", true});
    EXPECT_FALSE(app.notice.failure);
    EXPECT_EQ(app.notice.text, "Saved to /home/u/other.pdf");

    // The close button dismisses whatever is shown.
    EXPECT_EQ(app.update(msg::DismissNotice{}), Task::none());
    EXPECT_TRUE(app.notice.empty());

    // A settings write that works again lets the next close save as usual.
    (void)app.update(msg::FileWriteFailed{settings, "Disk full", true});
    // A failed settings write flagged true sets close_without_saving; a later settings success
    // clears it and the notice.
    ASSERT_TRUE(app.window.close_without_saving);
    (void)app.update(msg::FileWritten{settings, false});
    EXPECT_FALSE(app.window.close_without_saving);
    EXPECT_TRUE(app.notice.empty());
}

TEST(WindowUpdate, CloseWhileTheEngineStartsDropsItAndClosesWithoutWaitingForItsHandshake) {
    App app = boot_state_app();
    // The engine is started but has no sender yet. On close it is dropped and the maximised query
    // goes out at once, without waiting.
    app.engine.engine_stopped = false;
    EXPECT_EQ(app.update(msg::EventOccurred{event::CloseRequested{}}),
              window(effect::WindowActionKind::QueryMaximized));
    EXPECT_TRUE(app.engine.engine_stopped) << "the starting stream is dropped, which kills its engine";
    EXPECT_FALSE(app.window.exit_requested);
}

TEST(WindowUpdate, CloseWithTheEngineRunningSendsExitAndWaitsForItToStop) {
    App app = boot_state_app();
    app.engine.engine_stopped = false;
    auto queue = make_channel<EngineCommand>(1);
    // With a sender, the close sends the exit command and waits. EngineStopped then writes the
    // settings without asking for the maximised state.
    app.engine.engine_sender = queue.sender;
    EXPECT_EQ(app.update(msg::EventOccurred{event::CloseRequested{}}),
              Task::of(effect::SendToEngine{queue.sender, engine_exit_command}));
    EXPECT_EQ(app.update(msg::EngineStopped{true}),
              Task::of(effect::WriteSettings{window_state(1010, 680, false), true}));
}

TEST(WindowUpdate, ResizeIsStoredOnlyWhileThePanelIsExpanded) {
    App app = boot_state_app();
    app.settings_tab.window_height = 680;
    app.settings_tab.window_width = 1010;
    // Collapsing resizes the window to 585 wide. The resize event that follows is not stored, so
    // expanding restores the stored 1010.
    EXPECT_EQ(app.update(msg::TogglePanelCollapsed{}),
              Task::window(effect::WindowAction{effect::WindowActionKind::Resize, 585, 680}));
    (void)app.update(msg::EventOccurred{event::Resized{585, 680}});
    EXPECT_EQ(app.settings_tab.window_width, 1010.0f);
    EXPECT_EQ(app.update(msg::TogglePanelCollapsed{}),
              Task::window(effect::WindowAction{effect::WindowActionKind::Resize, 1010, 680}));
    (void)app.update(msg::EventOccurred{event::Resized{900, 700}});
    // Once the panel is expanded again, a resize event is stored.
    EXPECT_EQ(app.settings_tab.window_width, 900.0f);
}

TEST(WindowUpdate, ArrowKeysStepThroughPuzzlesOrTheGame) {
    App app = boot_state_app();
    // In analysis mode the arrow keys step through the game. After one move, the left arrow leaves
    // one history entry and the right arrow brings the second back.
    app.board_mode = BoardMode::Analysis;
    (void)app.update(msg::PlayUciMove{"e4"});
    (void)app.update(msg::EventOccurred{event::KeyPressed{NamedKey::ArrowLeft, ""}});
    EXPECT_EQ(app.game.history.size(), 1u);
    (void)app.update(msg::EventOccurred{event::KeyPressed{NamedKey::ArrowRight, ""}});
    EXPECT_EQ(app.game.history.size(), 2u);
}

TEST(WindowUpdate, TheLauncherGetsOnlyWebLinksAndExistingAbsolutePaths) {
    auto environment = std::make_shared<FakeEnvironment>();
    // Only the listed folder exists in the fake environment.
    environment->folders = {"/home/u/games"};
    App app = boot_state_app(environment);
    const struct {
        std::string target;
        bool launched;
    } cases[] = {
        {"https://lichess.org/training/0009B", true},
        {"http://example.org/x", true},
        {"/home/u/games", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"relative/path", false},
        {"/no/such/file", false},
        {"https://x.org/\nrm", false},
    };
    for (const auto& c : cases) {
        const Task task = app.update(msg::OpenWithLauncher{c.target});
        // An accepted target reaches Launch unchanged.
        EXPECT_EQ(task, c.launched ? Task::of(effect::Launch{c.target}) : Task::none()) << c.target;
    }
}

}  // namespace
}  // namespace corvane
