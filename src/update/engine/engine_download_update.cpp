/*
 * Carries the engine download from request to install. A start resets the progress fields and,
 * given a host and a well-formed digest, sets the running flag and issues the download work.
 * Progress copies its numbers into the state, a failure clears the flag and keeps the error, and
 * completion makes the path the engine path everywhere and writes it to settings. The running flag
 * turns away a second start until a failure or a completion clears it.
 */
#include "update/engine/engine_download_update.h"

#include "engine/engine_download.h"
#include "settings/translations.h"
#include "text/utf8.h"
#include "window/update_check.h"

namespace corvane {

namespace {

// The engine is in place: it becomes the configured engine everywhere and in
// settings.json. It is not started; the user does that.
Task engine_installed(App& app, const std::string& raw_path) {
    // The path passes through valid_utf8 once, so the three path fields and the settings change
    // all hold the same text.
    const std::string path = valid_utf8(raw_path);
    app.settings_tab.engine_path = path;
    app.engine.engine_launch.engine_path = path;
    app.settings_tab.applied.engine_path = path;
    app.engine.engine_file_found = engine_file_present(app.env(), path);
    app.engine_download.engine_downloading = false;
    // Completion sets the percent to 100 even if the last progress message stopped short of it.
    app.engine_download.engine_download_percent = 100.0f;
    SettingsChange change;
    change.engine_path = std::optional<std::string>(path);
    Task task = Task::of(effect::WriteSettings{std::move(change)});
    task.then(Task::print("Engine configuration pipeline verified. Verified path: " + path));
    return task;
}

}  // namespace

Task start_engine_download(App& app, const std::string& host, const std::string& sha256) {
    // A start during a running download returns before the reset, so that download's progress
    // stays on show.
    if (app.engine_download.engine_downloading) return Task::none();
    app.engine_download.engine_download_bytes = 0;
    app.engine_download.engine_download_total = 0;
    app.engine_download.engine_download_percent = 0.0f;
    app.engine_download.engine_download_speed = 0.0f;
    app.engine_download.engine_download_error.reset();
    // Both early failures leave the running flag false, so a later start can try again.
    if (host.empty()) {
        app.engine_download.engine_download_error =
            tr(app.locale.translations, app.locale.language, "engine_download_no_host");
        return Task::none();
    }
    // Downloaded code is never run unchecked: without a digest to compare
    // with, nothing is downloaded.
    if (!is_sha256_hex(sha256)) {
        app.engine_download.engine_download_error =
            tr(app.locale.translations, app.locale.language, "engine_download_no_checksum");
        return Task::none();
    }
    app.engine_download.engine_downloading = true;
    // The failure messages are translated now, in the language current when the download starts.
    EngineDownloadJob job{engine_download_target, engine_download_url(host), sha256,
                          tr(app.locale.translations, app.locale.language, "engine_download_verification_failed"),
                          tr(app.locale.translations, app.locale.language, "engine_download_bad_status")};
    return Task::work(work::DownloadEngine{std::move(job)});
}

Task handle(App& app, msg::EngineDownload& message) {
    return std::visit(
        [&app](auto& kind) -> Task {
            using T = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<T, engine_download::Start>) {
                return start_engine_download(app, maker_host(), pinned_engine_sha256());
            } else if constexpr (std::is_same_v<T, engine_download::Progress>) {
                app.engine_download.engine_download_percent = kind.percent;
                app.engine_download.engine_download_speed = kind.speed;
                app.engine_download.engine_download_bytes = kind.bytes;
                app.engine_download.engine_download_total = kind.total;
                return Task::none();
            } else if constexpr (std::is_same_v<T, engine_download::Failed>) {
                app.engine_download.engine_downloading = false;
                app.engine_download.engine_download_error = std::move(kind.error);
                return Task::none();
            } else {
                // Any other kind is handled as a finished download, and its path is installed.
                return engine_installed(app, kind.path);
            }
        },
        message.message);
}

}  // namespace corvane
