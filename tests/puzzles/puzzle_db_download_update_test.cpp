// The download's update step: one stream however often it is asked for,
// progress shown, and a failure that ends the download with its reason.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "core/app.h"
#include "core/task.h"
#include "core/subscription.h"
#include "puzzles/puzzle_db_failure.h"

namespace corvane {
namespace {

// The text without the directional isolation marks the translations put around values.
std::string plain(std::string text) {
    // Each mark is erased at every occurrence, searching again from the start after each erase,
    // until none is left.
    for (const std::string_view mark : {"\xE2\x81\xA8", "\xE2\x81\xA9"})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, mark.size());
    return text;
}

// Adds one for each running subscription of the download kind; the bool comparison converts to 0
// or 1.
std::size_t download_streams(const App& app) {
    std::size_t count = 0;
    for (const auto& s : subscriptions(app)) count += s.kind == SubscriptionKind::PuzzleDbDownload;
    return count;
}

TEST(PuzzleDbDownloadUpdate, StartProgressDone) {
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_ready = false;
    SubscriptionTracker tracker;
    (void)tracker.apply(subscriptions(app));
    EXPECT_EQ(download_streams(app), 0u);

    EXPECT_EQ(app.update(msg::StartPuzzleDbDownload{}), Task::none());
    EXPECT_EQ(download_streams(app), 1u);
    EXPECT_EQ(tracker.apply(subscriptions(app)).start.size(), 1u);
    // A second press while it runs starts nothing new.
    EXPECT_EQ(app.update(msg::StartPuzzleDbDownload{}), Task::none());
    EXPECT_EQ(download_streams(app), 1u);
    EXPECT_TRUE(tracker.apply(subscriptions(app)).start.empty());

    // The progress text is stored as given, and the second field of the message sets or clears the
    // unpacking flag.
    EXPECT_EQ(app.update(msg::DownloadProgress{" 50.00%"}), Task::none());
    EXPECT_EQ(app.puzzle_db.puzzle_db_progress_text, " 50.00%");
    EXPECT_FALSE(app.puzzle_db.puzzle_db_unpacking);
    EXPECT_EQ(app.update(msg::DownloadProgress{" 20.00%", true}), Task::none());
    EXPECT_EQ(app.puzzle_db.puzzle_db_progress_text, " 20.00%");
    EXPECT_TRUE(app.puzzle_db.puzzle_db_unpacking);

    // Finishing clears downloading, marks the database ready and drops the stream.
    EXPECT_EQ(app.update(msg::PuzzleDbDownloadDone{}), Task::none());
    EXPECT_FALSE(app.puzzle_db.puzzle_db_downloading);
    EXPECT_TRUE(app.puzzle_db.puzzle_db_ready);
    EXPECT_EQ(download_streams(app), 0u);
}

TEST(PuzzleDbDownloadUpdate, AFailureEndsTheDownloadAndARetryClearsIt) {
    testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_ready = false;
    (void)app.update(msg::StartPuzzleDbDownload{});
    (void)app.update(msg::DownloadProgress{" 12.00%", true});

    const std::string expected = "The server answered with status 503 instead of the puzzle database.";
    // A Status failure puts its detail, 503, into the message. The task prints that same stored
    // text, and the stream ends with the download.
    const Task task = app.update(msg::PuzzleDbDownloadFailed{{PuzzleDbFailure::Status, "503"}});
    EXPECT_FALSE(app.puzzle_db.puzzle_db_downloading);
    EXPECT_FALSE(app.puzzle_db.puzzle_db_ready);
    ASSERT_TRUE(app.puzzle_db.puzzle_db_download_error.has_value());
    EXPECT_EQ(plain(*app.puzzle_db.puzzle_db_download_error), expected);
    EXPECT_EQ(task, Task::of(effect::PrintLine{*app.puzzle_db.puzzle_db_download_error, true}));
    EXPECT_EQ(download_streams(app), 0u);

    (void)app.update(msg::StartPuzzleDbDownload{});
    EXPECT_TRUE(app.puzzle_db.puzzle_db_downloading);
    EXPECT_EQ(app.puzzle_db.puzzle_db_download_error, std::nullopt);
    EXPECT_EQ(app.puzzle_db.puzzle_db_progress_text, "");
    EXPECT_FALSE(app.puzzle_db.puzzle_db_unpacking) << "a new download starts with its download";
}

TEST(PuzzleDbDownloadUpdate, FailureTexts) {
    testing::SourceTranslations translations;
    // The detail is placed into the text where the message uses it. The Truncated detail 10/1000
    // is split into 10 of 1000 bytes. The create and write errors show no detail.
    const std::pair<PuzzleDbDownloadError, std::string> cases[] = {
        {{PuzzleDbFailure::ArchiveCreate, "Permission denied"}, "Unable to create lichess db archive."},
        {{PuzzleDbFailure::ArchiveWrite, "No space left on device"}, "Error writing to the lichess db archive."},
        {{PuzzleDbFailure::OutputCreate, "/data/puzzles.csv"}, "Error creating file /data/puzzles.csv"},
        {{PuzzleDbFailure::Truncated, "10/1000"}, "The download ended early: 10 of 1000 bytes arrived."},
        {{PuzzleDbFailure::Unpack, "incomplete frame"},
         "The downloaded archive could not be unpacked: incomplete frame"},
    };
    // plain removes the isolation marks so the texts can be compared as written.
    for (const auto& [error, text] : cases) EXPECT_EQ(plain(puzzle_db_failure_text(testing::source_translations(), Language::English, error)), text);
    // Translated where the text is ours.
    EXPECT_EQ(plain(puzzle_db_failure_text(testing::source_translations(), Language::French, {PuzzleDbFailure::Status, "404"})),
              "Le serveur a répondu avec le statut 404 au lieu de la base de problèmes.");
}

}  // namespace
}  // namespace corvane
