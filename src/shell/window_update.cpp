/*
 * Handles window-level messages: close requests, resizes, arrow keys, collapsing the side panel,
 * screenshots, launcher requests and sounds carried by Noop. Each handler returns a Task that
 * describes the window action or effect to run. A close request either tells the engine to exit
 * or, when the engine is already stopped, asks the window whether it is maximized.
 * ExitWithMaximized stores a maximized flag, saves the settings page and closes the window. The
 * stored window size lives in app.settings_tab, which the resize and panel-collapse handlers both
 * read and write.
 */
#include "shell/window_update.h"

#include <cmath>
#include <filesystem>

#include "shell/launcher_target.h"
#include "shell/screenshot_crop.h"
#include "shell/settings_tab.h"

namespace corvane {

namespace {

using effect::WindowAction;
using effect::WindowActionKind;

Task close_window() { return Task::window(WindowAction{WindowActionKind::Close}); }

// Both the engine-off path and the closed-queue path end in the same QueryMaximized action.
Task on_close_request(App& app) {
    if (app.engine_stopped) return Task::window(WindowAction{WindowActionKind::QueryMaximized});
    // This is set before any send, so the exit request stays recorded when there is no sender yet
    // or when the queue is full.
    app.exit_requested = true;
    if (!app.engine_sender) return Task::none();  // "EXIT" goes out when the engine hands over its queue
    // Never block the GUI thread: a full queue keeps the request pending, a
    // closed one means the engine is gone, so close as with the engine off.
    switch (app.engine_sender->try_send(engine_exit_command)) {
    case SendResult::Sent: return Task::none();
    case SendResult::Full:
        // Wait for room on a worker; a queue closed meanwhile means the
        // engine is gone, so the window closes as with the engine off.
        return Task::job("send EXIT to the engine", [sender = *app.engine_sender]() -> Message {
            if (sender.send(engine_exit_command)) return msg::Noop{};
            return msg::EngineStopped{true};
        });
    case SendResult::Closed:
        // Records that the engine is gone, so a later close request goes straight to
        // QueryMaximized.
        app.engine_stopped = true;
        return Task::window(WindowAction{WindowActionKind::QueryMaximized});
    }
    // Reached only when try_send returns a value that none of the three cases names.
    return Task::none();
}

}  // namespace

Task handle(App& app, msg::WindowIdReceived& message) {
    // The same id is stored both as the window id and as the capture window id.
    app.window_id = message.id;
    app.capture_window_id = message.id;
    // As soon as the window is known, it is set to the maximized state kept in the settings page.
    return Task::window(WindowAction{WindowActionKind::SetMaximized, 0, 0, app.settings_tab.maximized});
}

Task handle(App& app, msg::SelectTab& message) {
    app.panel_tab = message.tab;
    return Task::none();
}

Task handle(App& app, msg::EventOccurred& message) {
    if (std::holds_alternative<event::CloseRequested>(message.event)) return on_close_request(app);
    if (const auto* resized = std::get_if<event::Resized>(&message.event)) {
        // Resizes are not recorded while the panel is collapsed. The stored size therefore stays
        // the expanded one that TogglePanelCollapsed restores.
        if (!app.panel_collapsed) {
            app.settings_tab.window_width = resized->width;
            app.settings_tab.window_height = resized->height;
        }
        return Task::none();
    }
    if (const auto* key = std::get_if<event::KeyPressed>(&message.event)) {
        // In puzzle mode the arrow keys step between puzzles. In any other mode, Left takes a move
        // back and Right steps forward. Both work by re-entering app.update with the matching
        // message.
        const bool puzzle = app.board_mode == BoardMode::Puzzle;
        if (key->key == NamedKey::ArrowLeft)
            return puzzle ? app.update(msg::PreviousPuzzle{}) : app.update(msg::TakeBack{});
        if (key->key == NamedKey::ArrowRight)
            return puzzle ? app.update(msg::NextPuzzle{}) : app.update(msg::StepForward{});
    }
    return Task::none();
}

Task handle(App& app, msg::TogglePanelCollapsed&) {
    const auto& page = app.settings_tab;
    if (app.panel_collapsed) {
        app.panel_collapsed = false;
        return Task::window(WindowAction{WindowActionKind::Resize, page.window_width, page.window_height});
    }
    app.panel_collapsed = true;
    // The collapsed width is derived from the stored height. For example, a height of 800 gives
    // 800 - 120 + 25 = 705.
    const float width = page.window_height - 120.0f + 25.0f;
    return Task::window(WindowAction{WindowActionKind::Resize, width, page.window_height});
}

Task handle(App& app, msg::ExitWithMaximized& message) {
    app.settings_tab.maximized = message.maximized;
    save_settings_from_page(app.settings_tab);
    return close_window();
}

Task handle(App&, msg::ScreenshotCaptured& message) {
    effect::FileDialog dialog;
    dialog.purpose = effect::DialogPurpose::SaveScreenshot;
    dialog.mode = effect::DialogMode::Save;
    // A single filter named jpg that accepts both the .jpg and .jpeg extensions.
    dialog.filters = {{"jpg", {"jpg", "jpeg"}}};
    dialog.screenshot = std::move(message.screenshot);
    return Task::of(std::move(dialog));
}

Task handle(App& app, msg::ScreenshotPathChosen& message) {
    // A missing path means no file was chosen, so nothing is written.
    if (!message.path) return Task::none();
    // The crop depends on the stored window height and on whether coordinates are shown. When no
    // crop comes back, nothing is saved.
    const auto crop =
        board_screenshot_crop(message.screenshot, app.settings_tab.window_height, app.settings_tab.show_coordinates);
    if (!crop) return Task::none();
    return Task::of(effect::SaveJpeg{*message.path, crop->rgba, crop->width, crop->height, 75});
}

Task handle(App& app, msg::GameSearchChanged& message) {
    app.game_search_text = std::move(message.text);
    return Task::none();
}

Task handle(App&, msg::OpenWithLauncher& message) {
    // Targets that fail is_launchable are dropped without any message.
    if (!is_launchable(message.target)) return Task::none();
    return Task::of(effect::Launch{std::move(message.target)});
}

Task handle(App& app, msg::Noop& message) {
    // A sound carried by Noop plays only when the applied settings have sound switched on.
    if (message.sound && app.settings_tab.applied.play_sound) play_sound_effect(app.audio_sink, *message.sound);
    return Task::none();
}

}  // namespace corvane
