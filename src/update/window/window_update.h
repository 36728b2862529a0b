/*
 * Declares one handle overload per message the window layer reacts to: window and panel events,
 * shut-down, screenshots, file-write notices and launcher requests. Each overload changes the App
 * state in place and returns a Task with any follow-up effects, or none.
 */
#pragma once
// Update handlers of the window, shut-down and screenshot.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::WindowIdReceived& message);
Task handle(App& app, msg::SelectTab& message);
Task handle(App& app, msg::EventOccurred& message);
Task handle(App& app, msg::TogglePanelCollapsed& message);
Task handle(App& app, msg::ExitWithMaximized& message);
Task handle(App& app, msg::ScreenshotCaptured& message);
Task handle(App& app, msg::ScreenshotPathChosen& message);
Task handle(App& app, msg::GameSearchChanged& message);
Task handle(App& app, msg::OpenWithLauncher& message);
Task handle(App& app, msg::Noop& message);
Task handle(App& app, msg::FileWriteFailed& message);
Task handle(App& app, msg::FileWritten& message);
Task handle(App& app, msg::DismissNotice& message);

}  // namespace corvane
