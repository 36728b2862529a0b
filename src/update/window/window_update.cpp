#include "update/window/window_update.h"

#include <string_view>

#include "settings/settings_tab.h"
#include "settings/translations.h"
#include "text/text_split.h"
#include "window/launcher_target.h"
#include "window/screenshot_crop.h"

namespace corvane {

namespace {

using effect::WindowAction;
using effect::WindowActionKind;

Task close_window() { return Task::window(WindowAction{WindowActionKind::Close}); }

Task on_close_request(App& app) {
    // The settings could not be written at the last close: close as asked.
    if (app.window.close_without_saving) return close_window();
    // An engine still starting has no queue yet: switching it off drops its
    // stream, which kills it at once, instead of waiting for its handshake.
    if (!app.engine.engine_stopped && !app.engine.engine_sender) app.engine.engine_stopped = true;
    if (app.engine.engine_stopped) return Task::window(WindowAction{WindowActionKind::QueryMaximized});
    app.window.exit_requested = true;
    // "EXIT" goes out now; an engine already gone answers
    // EngineStopped{exiting}, which closes the window.
    return Task::of(effect::SendToEngine{*app.engine.engine_sender, engine_exit_command});
}

}  // namespace

Task handle(App& app, msg::WindowIdReceived& message) {
    app.window.window_id = message.id;
    app.window.capture_window_id = message.id;
    return Task::window(WindowAction{WindowActionKind::SetMaximized, 0, 0, app.settings_tab.maximized});
}

Task handle(App& app, msg::SelectTab& message) {
    app.view.panel_tab = message.tab;
    return Task::none();
}

Task handle(App& app, msg::EventOccurred& message) {
    if (std::holds_alternative<event::CloseRequested>(message.event)) return on_close_request(app);
    if (const auto* resized = std::get_if<event::Resized>(&message.event)) {
        if (!app.view.panel_collapsed) {
            app.settings_tab.window_width = resized->width;
            app.settings_tab.window_height = resized->height;
        }
        return Task::none();
    }
    return Task::none();
}

Task handle(App& app, msg::TogglePanelCollapsed&) {
    const auto& page = app.settings_tab;
    if (app.view.panel_collapsed) {
        app.view.panel_collapsed = false;
        return Task::window(WindowAction{WindowActionKind::Resize, page.window_width, page.window_height});
    }
    app.view.panel_collapsed = true;
    const float width = page.window_height - 120.0f + 25.0f;
    return Task::window(WindowAction{WindowActionKind::Resize, width, page.window_height});
}

Task handle(App& app, msg::ExitWithMaximized& message) {
    app.settings_tab.maximized = message.maximized;
    return Task::of(effect::WriteSettings{window_state_change(app.settings_tab), true});
}

Task handle(App& app, msg::FileWriteFailed& message) {
    std::string text = tr(app.locale.translations, app.locale.language, "file_write_failed") + " " + message.file +
                       " (" + message.reason + ")";
    if (message.closing) text += " " + tr(app.locale.translations, app.locale.language, "close_again_without_saving");
    app.notice.fail(message.file, std::move(text));
    if (message.closing) {
        app.window.close_without_saving = true;
        app.window.exit_requested = false;
    }
    // The settings file keeps its own diagnostic line; other files (exports, the toolbar file) are only
    // named in the notice, since "config" would mislead there.
    if (path_file_name(message.file) != "settings.json") return Task::none();
    return Task::of(effect::PrintLine{"Error saving config: " + message.reason, true});
}

Task handle(App& app, msg::FileWritten& message) {
    // A failure about this file is out of date; one about another file stays
    // unless the user asked for this write, whose confirmation is the newer news.
    app.notice.succeeded(message.file);
    if (path_file_name(message.file) == "settings.json") app.window.close_without_saving = false;
    if (message.announce)
        app.notice.confirm(message.file,
                           tr(app.locale.translations, app.locale.language, "file_saved_to") + " " + message.file);
    return Task::none();
}

Task handle(App& app, msg::DismissNotice&) {
    app.notice.clear();
    return Task::none();
}

Task handle(App&, msg::ScreenshotCaptured& message) {
    effect::FileDialog dialog;
    dialog.answer = msg::ScreenshotPathChosen{std::nullopt, std::move(message.screenshot)};
    dialog.mode = effect::DialogMode::Save;
    dialog.filters = {{"jpg", {"jpg", "jpeg"}}};
    return Task::of(std::move(dialog));
}

Task handle(App&, msg::ScreenshotPathChosen& message) {
    if (!message.path) return Task::none();
    const auto crop = board_screenshot_crop(message.screenshot);
    if (!crop) return Task::none();
    return Task::of(effect::SaveJpeg{*message.path, crop->rgba, crop->width, crop->height, 75});
}

Task handle(App& app, msg::GameSearchChanged& message) {
    app.library.game_search_text = std::move(message.text);
    return Task::none();
}

Task handle(App& app, msg::OpenWithLauncher& message) {
    const LaunchKind kind = launch_kind(message.target);
    if (kind == LaunchKind::Refused) return Task::none();
    if (kind == LaunchKind::AbsolutePath && !app.env().exists(message.target)) return Task::none();
    return Task::of(effect::Launch{std::move(message.target)});
}

Task handle(App&, msg::Noop&) { return Task::none(); }

}  // namespace corvane
