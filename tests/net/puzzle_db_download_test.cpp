// The puzzle-database download against a loopback server: progress, the
// unpacked CSV, and every way it can fail without touching the old CSV.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "base/channel.h"
#include "effects/puzzle_db_download_stream.h"
#include "io/settings/data_folder.h"
#include "support/loopback_http_server.h"
#include "support/raw_http_server.h"
#include "support/files.h"
#include "support/temp_home.h"
#include "support/zstd_archive.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// Everything one download run sent over the channel: progress texts in order, with unpacking
// reports prefixed by "unpacked", the failure if any, and whether Done arrived. answers lets a
// test require exactly one final message.
struct Outcome {
    std::vector<std::string> progress;
    std::optional<PuzzleDbDownloadError> failure;
    bool done = false;
    int answers = 0;  // Done and Failed messages together
};

// Sorts one message into the outcome; messages of any other alternative are ignored.
void take(Outcome& outcome, Message message) {
    if (auto* progress = std::get_if<msg::DownloadProgress>(&message.variant()))
        outcome.progress.push_back((progress->unpacking ? "unpacked" : "") + progress->text);
    if (auto* failed = std::get_if<msg::PuzzleDbDownloadFailed>(&message.variant()))
        outcome.failure = failed->error, ++outcome.answers;
    if (std::holds_alternative<msg::PuzzleDbDownloadDone>(message.variant())) outcome.done = true, ++outcome.answers;
}

// Runs the download on the calling thread and drains the channel only afterwards. Nothing
// acknowledges progress meanwhile, so this suits only routes that need no pacing or tests that set
// released first.
Outcome run_download(const PuzzleDbDownloadPlan& plan) {
    auto channel = make_channel<Message>(1000);
    const std::atomic<bool> stop{false};
    run_puzzle_db_download(plan, channel.sender, stop);
    Outcome outcome;
    while (auto message = channel.receiver.try_receive()) take(outcome, std::move(*message));
    return outcome;
}

class PuzzleDbDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        csv_a = testing::puzzle_csv(6);
        // The second CSV is taken without its first line, so csv_a + csv_b is the single file the
        // unpacked frames must reproduce.
        csv_b = testing::puzzle_csv(4, 6).substr(csv_a.find('\n') + 1);
        const std::string frames = testing::zstd_frame(csv_a) + testing::zstd_frame(csv_b);
        ASSERT_LT(frames.size(), 992u);
        // The padding frame adds 8 bytes to its argument, which makes the archive exactly 1000
        // bytes: four 250-byte quarters. The earlier assertion keeps 1000 - 8 - frames.size() from
        // going below zero.
        archive = frames + testing::skippable_frame(1000 - 8 - frames.size());  // exactly 1000 bytes
        ASSERT_EQ(archive.size(), 1000u);

        auto& s = server.server();
        // A quarter at a time, each only after the client reported the one before.
        s.Get("/lichess_db_puzzle.csv.zst", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(archive.size(), "application/zstd",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Before writing the quarter that starts at offset, waits
                                         // until offset / 250 progress reports have been
                                         // acknowledged; for example, the piece at offset 500
                                         // waits for two. Raising released or closing the
                                         // connection also ends the wait.
                                         while (acknowledged < offset / 250 && !released && sink.is_writable())
                                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                         // Always 250 bytes, which fits because the archive is
                                         // exactly four quarters and each call starts on a quarter
                                         // boundary.
                                         sink.write(archive.data() + offset, 250);
                                         return true;
                                     });
        });
        s.Get("/chunked/lichess_db_puzzle.csv.zst", [this](const httplib::Request&, httplib::Response& res) {
            // The whole archive at once with no Content-Length, which the download must refuse as
            // NoLength.
            res.set_chunked_content_provider("application/zstd", [this](size_t, httplib::DataSink& sink) {
                sink.write(archive.data(), archive.size());
                sink.done();
                return true;
            });
        });
        s.Get("/cut/lichess_db_puzzle.csv.zst", [this](const httplib::Request&, httplib::Response& res) {
            // A valid frame start cut off after 40 bytes, so unpacking ends inside the frame.
            res.set_content(testing::zstd_frame(csv_a).substr(0, 40), "application/zstd");
        });
        s.Get("/empty/lichess_db_puzzle.csv.zst",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("", "application/zstd"); });
        s.Get("/html/lichess_db_puzzle.csv.zst", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        s.Get("/moved/lichess_db_puzzle.csv.zst",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/lichess_db_puzzle.csv.zst"); });
        server.start();
        // Every test starts with an older CSV in place, so a failure can be checked to leave it
        // untouched.
        write_file(csv, "the previous database");
    }
    void TearDown() override {
        released = true;
        server.stop();
    }

    PuzzleDbDownloadPlan plan(const std::string& prefix) { return puzzle_db_download_plan(server.url(prefix), csv); }

    testing::TempHome home;
    fs::path csv = home.home() / "puzzles.csv";
    std::string csv_a;
    std::string csv_b;
    std::string archive;
    // How many progress reports the test has seen. The paced archive route reads it to decide when
    // the next quarter may go out.
    std::atomic<std::size_t> acknowledged{0};
    std::atomic<bool> released{false};
    testing::LoopbackHttpServer server;
};

TEST_F(PuzzleDbDownloadTest, ProgressThenEveryFrameUnpackedAndTheArchiveRemoved) {
    const PuzzleDbDownloadPlan download = plan("");
    EXPECT_EQ(download.archive, app_data_path("lichess_db_puzzle.csv.zst"));
    auto channel = make_channel<Message>(1000);
    const std::atomic<bool> stop{false};
    std::thread worker([&] { run_puzzle_db_download(download, channel.sender, stop); });
    Outcome outcome;
    // Reads until Done or Failed arrives, allowing 20 s per message. Each progress report is
    // acknowledged at once by storing the count, which releases the server's next quarter.
    while (outcome.answers == 0) {
        auto message = channel.receiver.receive_for(std::chrono::seconds(20));
        if (!message) break;
        take(outcome, std::move(*message));
        if (!outcome.progress.empty()) acknowledged = outcome.progress.size();
    }
    worker.join();

    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.failure, std::nullopt);
    // The archive is read in one piece, so the unpacking reports once.
    EXPECT_EQ(outcome.progress,
              (std::vector<std::string>{" 25.00%", " 50.00%", " 75.00%", " 100.00%", "unpacked 100.00%"}));
    EXPECT_EQ(read_file(csv), csv_a + csv_b);
    // After a success, neither the downloaded archive nor the .part file remains.
    EXPECT_FALSE(fs::exists(download.archive));
    EXPECT_FALSE(fs::exists(fs::path(csv.string() + ".part")));
}

TEST_F(PuzzleDbDownloadTest, ARedirectedDownloadArrivesWhole) {
    released = true;  // no pacing needed
    const Outcome outcome = run_download(plan("/moved"));
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(read_file(csv), csv_a + csv_b);
}

TEST_F(PuzzleDbDownloadTest, FailuresAreReportedOnceAndKeepThePreviousCsv) {
    testing::RawHttpServer early_close(
        "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n(\xb5/\xfd only a little");
    testing::RawHttpServer not_found("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found");
    struct Case {
        const char* name;
        PuzzleDbDownloadPlan plan;
        PuzzleDbFailure failure;
        std::string detail;  // empty: any
    };
    // "plain http elsewhere" fails as a Request failure because the client refuses the URL itself.
    const Case cases[] = {
        {"no length", plan("/chunked"), PuzzleDbFailure::NoLength, ""},
        {"error status", puzzle_db_download_plan(not_found.url(""), csv), PuzzleDbFailure::Status, "404"},
        {"body cut short", puzzle_db_download_plan(early_close.url(""), csv), PuzzleDbFailure::Request, ""},
        {"archive ends inside a frame", plan("/cut"), PuzzleDbFailure::Unpack, "incomplete frame"},
        {"empty archive", plan("/empty"), PuzzleDbFailure::Unpack, "empty archive"},
        {"not an archive", plan("/html"), PuzzleDbFailure::Unpack, ""},
        {"nobody listening", puzzle_db_download_plan("http://127.0.0.1:1", csv), PuzzleDbFailure::Request, ""},
        {"plain http elsewhere", puzzle_db_download_plan("http://example.com", csv), PuzzleDbFailure::Request, ""},
    };
    // Every failure must give exactly one answer, keep the old CSV, and leave neither a .part file
    // nor the archive behind.
    for (const auto& c : cases) {
        const Outcome outcome = run_download(c.plan);
        EXPECT_FALSE(outcome.done) << c.name;
        EXPECT_EQ(outcome.answers, 1) << c.name;
        ASSERT_TRUE(outcome.failure.has_value()) << c.name;
        EXPECT_EQ(outcome.failure->failure, c.failure) << c.name << ": " << outcome.failure->detail;
        if (!c.detail.empty()) {
            EXPECT_EQ(outcome.failure->detail, c.detail) << c.name;
        }
        EXPECT_EQ(read_file(csv), "the previous database") << c.name;
        EXPECT_FALSE(fs::exists(fs::path(csv.string() + ".part"))) << c.name;
        EXPECT_FALSE(fs::exists(c.plan.archive)) << c.name << ": a failed archive is removed";
    }
}

TEST_F(PuzzleDbDownloadTest, ADroppedStreamEndsWithoutAnAnswer) {
    auto channel = make_channel<Message>(1000);
    std::atomic<bool> stop{false};
    std::thread worker([&] { run_puzzle_db_download(plan(""), channel.sender, stop); });
    // The server holds back the second quarter until acknowledged, which never happens.
    auto first = channel.receiver.receive_for(std::chrono::seconds(20));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(std::get<msg::DownloadProgress>(first->variant()).text, " 25.00%");
    // Raised while the server holds back the second quarter. The run must then end with no Done or
    // Failed message and remove the partial archive.
    stop = true;
    worker.join();
    Outcome rest;
    while (auto message = channel.receiver.try_receive()) take(rest, std::move(*message));
    EXPECT_EQ(rest.answers, 0);
    EXPECT_EQ(read_file(csv), "the previous database");
    EXPECT_FALSE(fs::exists(app_data_path("lichess_db_puzzle.csv.zst")));
}

}  // namespace
}  // namespace corvane
