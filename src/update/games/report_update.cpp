/*
 * Runs the player report: the user's Lichess and Chess.com ids are edited, saved, and sent to
 * workers that each fetch one report. Each source has a pending flag that is set when its fetch
 * starts and cleared when its answer arrives or the analysis is cancelled. An answer whose flag is
 * already clear is dropped, and report_busy ends only once both flags are clear. Report messages
 * arrive wrapped in msg::Report and are sent by type to the matching private on overload.
 */
#include "update/games/report_update.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/service_hosts.h"
#include "settings/translations.h"

namespace corvane {

namespace {

// Trims blanks from both ends, and an all-blank text gives an empty view: for "  ab \n", first is
// 2 and the last non-blank is at 3, so the result is substr(2, 2) = "ab".
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A comma or a line break in an id would split player_ids.txt differently
// when it is read back.
bool storable_id(std::string_view id) { return id.find_first_of(",\r\n") == std::string_view::npos; }

// The analysis is complete once every source it started has answered,
// whether with a report or without one.
void finish_if_complete(App& app) {
    // While either source still waits for its answer, the analysis stays busy.
    if (app.report.report_lichess_pending || app.report.report_chesscom_pending) return;
    app.report.report_busy = false;
    // One report from either source is enough to call the analysis complete.
    app.report.report_status = app.report.lichess_report || app.report.chesscom_report
                                   ? "Analysis Complete!"
                                   : tr(app.locale.translations, app.locale.language, "report_no_games_downloaded");
}

Task on(App& app, report::LichessIdChanged& message) {
    app.report.report_lichess_id = std::move(message.text);
    return Task::none();
}

Task on(App& app, report::ChessComIdChanged& message) {
    app.report.report_chesscom_id = std::move(message.text);
    return Task::none();
}

// Both sources run at once; blanks around an id are not part of the name.
Task on(App& app, report::Analyze&) {
    app.report.report_busy = true;
    app.report.report_status = "Downloading & Analyzing games... Please wait.";
    // Old reports are cleared so that results of an earlier analysis are not shown with the new
    // one.
    app.report.lichess_report.reset();
    app.report.chesscom_report.reset();
    std::vector<Task> tasks;
    const std::string_view lichess = trimmed(app.report.report_lichess_id);
    const std::string_view chesscom = trimmed(app.report.report_chesscom_id);
    // Only a non-blank id starts a fetch: with a blank Chess.com id only Lichess runs, and
    // finish_if_complete waits for that source alone.
    app.report.report_lichess_pending = !lichess.empty();
    app.report.report_chesscom_pending = !chesscom.empty();
    if (app.report.report_lichess_pending)
        tasks.push_back(Task::work(work::FetchLichessReport{std::string(net::kLichessHost), std::string(lichess)}));
    if (app.report.report_chesscom_pending)
        tasks.push_back(Task::work(work::FetchChessComReport{std::string(net::kChessComHost), std::string(chesscom)}));
    if (!tasks.empty()) return Task::batch(std::move(tasks));
    // With no id at all nothing was started, so busy is undone at once.
    app.report.report_busy = false;
    app.report.report_status = "Please enter at least one Lichess or Chess.com ID.";
    return Task::none();
}

// An answer nobody waits for any more (from before the latest analysis) is dropped.
Task on(App& app, report::LichessReportReady& message) {
    // A cleared flag means this answer is stale or cancelled.
    if (!app.report.report_lichess_pending) return Task::none();
    app.report.report_lichess_pending = false;
    // The answer is stored through to_optional, and completion is checked again because the other
    // source may already be done.
    app.report.lichess_report = message.report.to_optional();
    finish_if_complete(app);
    return Task::none();
}

Task on(App& app, report::ChessComReportReady& message) {
    if (!app.report.report_chesscom_pending) return Task::none();
    app.report.report_chesscom_pending = false;
    app.report.chesscom_report = message.report.to_optional();
    finish_if_complete(app);
    return Task::none();
}

Task on(App& app, report::Cancel&) {
    // With nothing running there is nothing to cancel.
    if (!app.report.report_busy) return Task::none();
    std::vector<Task> tasks;
    // Only sources still pending get a cancel for their worker slot.
    if (app.report.report_lichess_pending)
        tasks.push_back(Task::of(effect::CancelWork{std::string(work::lichess_report_slot)}));
    if (app.report.report_chesscom_pending)
        tasks.push_back(Task::of(effect::CancelWork{std::string(work::chesscom_report_slot)}));
    // Clearing both flags makes any late answer from the cancelled fetches be dropped by the ready
    // handlers.
    app.report.report_lichess_pending = app.report.report_chesscom_pending = false;
    app.report.report_busy = false;
    app.report.report_status = "Analysis cancelled.";
    return Task::batch(std::move(tasks));
}

Task on(App& app, report::SaveIds&) {
    // Both ids must be storable, or neither is saved: "a,b" in either field refuses the save.
    if (!storable_id(app.report.report_lichess_id) || !storable_id(app.report.report_chesscom_id)) {
        app.report.report_status = tr(app.locale.translations, app.locale.language, "report_ids_unsavable");
        return Task::none();
    }
    app.report.report_status = "IDs Saved Successfully!";
    // The ids are saved as typed, untrimmed.
    return Task::of(effect::SavePlayerIds{app.report.report_lichess_id, app.report.report_chesscom_id});
}

Task on(App& app, report::Close&) {
    app.report.report_open = false;
    return Task::none();
}

}  // namespace

Task handle(App& app, msg::Report& message) {
    // std::visit calls the on overload for whichever report message the variant holds.
    return std::visit([&app](auto& inner) { return on(app, inner); }, message.message);
}

Task handle(App& app, msg::OpenPlayerReport&) {
    app.report.report_open = true;
    return Task::none();
}

// The notation pane's review report shows or hides its details.
Task handle(App& app, msg::ToggleReportDetails&) {
    app.report.report_details_shown = !app.report.report_details_shown;
    return Task::none();
}

}  // namespace corvane
