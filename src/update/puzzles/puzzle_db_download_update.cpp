/*
 * Tracks the puzzle database download in app.puzzle_db. A start sets the downloading flag and
 * clears the earlier error, progress text and unpacking flag. Progress messages replace the text
 * and unpacking flag. The end marks the database ready, and a failure clears the flag and stores a
 * translated reason, which is also printed.
 */
#include "update/puzzles/puzzle_db_download_update.h"

#include "puzzles/puzzle_db_failure.h"

namespace corvane {

Task handle(App& app, msg::StartPuzzleDbDownload&) {
    // A download already under way goes on; the subscription starts only one.
    if (app.puzzle_db.puzzle_db_downloading) return Task::none();
    app.puzzle_db.puzzle_db_downloading = true;
    app.puzzle_db.puzzle_db_download_error.reset();
    app.puzzle_db.puzzle_db_progress_text.clear();
    // A fresh download begins in the download stage, not the unpacking one.
    app.puzzle_db.puzzle_db_unpacking = false;
    return Task::none();
}

Task handle(App& app, msg::PuzzleDbDownloadDone&) {
    app.puzzle_db.puzzle_db_downloading = false;
    // Ready is set without checking progress: the done message alone is taken as proof of a
    // complete database.
    app.puzzle_db.puzzle_db_ready = true;
    app.puzzle_db.puzzle_db_download_error.reset();
    return Task::none();
}

Task handle(App& app, msg::DownloadProgress& message) {
    app.puzzle_db.puzzle_db_progress_text = std::move(message.text);
    app.puzzle_db.puzzle_db_unpacking = message.unpacking;
    return Task::none();
}

Task handle(App& app, msg::PuzzleDbDownloadFailed& message) {
    // The prompt shows the reason and offers the download again.
    app.puzzle_db.puzzle_db_downloading = false;
    std::string text = puzzle_db_failure_text(app.locale.translations, app.locale.language, message.error);
    // Kept as a copy because the text itself is moved into the printed line.
    app.puzzle_db.puzzle_db_download_error = text;
    return Task::of(effect::PrintLine{std::move(text), true});
}

}  // namespace corvane
