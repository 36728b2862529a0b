/*
 * Drives the player-report screen through App::update and checks the tasks it returns and the
 * state it leaves. Analyze starts one download per non-blank id. Each Ready answer is counted
 * until every started source has answered. Cancel stops the downloads still pending. SaveIds
 * checks the ids before it emits a save effect. Two tests step outside the update loop: one runs
 * the real file save under a temporary home, and the other runs the real download work against a
 * loopback server and reads the messages it sends back.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "base/channel.h"
#include "update/games/report_update.h"

#include <atomic>
#include <filesystem>
#include <optional>

#include "games/player_ids.h"
#include "io/games/player_ids_file.h"
#include "base/service_hosts.h"
#include "support/loopback_http_server.h"
#include "io/text/text_file.h"
#include "effects/work.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Wraps a report message into the application's Message so it can go to App::update.
Message report(ReportMessage message) { return msg::Report{std::move(message)}; }

// These tasks name the real public hosts. The tests only compare tasks, so nothing is fetched.
Task lichess_work(const char* id) { return Task::work(work::FetchLichessReport{std::string(net::kLichessHost), id}); }
Task chesscom_work(const char* id) {
    return Task::work(work::FetchChessComReport{std::string(net::kChessComHost), id});
}

// A non-empty report, so tests can see Analyze clear results left over from an earlier run.
PlayerReport sample_report(const char* source) {
    PlayerReport r;
    r.source = source;
    r.games = 3;
    r.wins = 2;
    r.losses = 1;
    return r;
}

TEST(ReportUpdate, AnalyzeStartsOneDownloadPerGivenId) {
    const testing::SourceTranslations translations;
    const struct {
        const char* name;
        const char* lichess;
        const char* chesscom;
        Task task;
        bool busy;
        const char* status;
    } cases[] = {
        {"no id", "", " \t", Task::none(), false, "Please enter at least one Lichess or Chess.com ID."},
        {"Lichess only, blanks dropped", "  DrNykterstein ", "", lichess_work("DrNykterstein"), true,
         "Downloading & Analyzing games... Please wait."},
        {"Chess.com only", "", "hikaru", chesscom_work("hikaru"), true,
         "Downloading & Analyzing games... Please wait."},
        {"both at once", "DrNykterstein", "hikaru",
         Task::batch({lichess_work("DrNykterstein"), chesscom_work("hikaru")}), true,
         "Downloading & Analyzing games... Please wait."},
    };
    // Every case starts with stale reports of both kinds, to show Analyze clears them even when no
    // id is given.
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.report.lichess_report = sample_report("Lichess");
        app.report.chesscom_report = sample_report("Chess.com");
        app.report.report_lichess_id = c.lichess;
        app.report.report_chesscom_id = c.chesscom;
        // Ids are trimmed of surrounding blanks, and a blank-only id (" \t") counts as absent.
        // With both ids present the tasks come batched, Lichess first.
        EXPECT_EQ(app.update(report(report::Analyze{})), c.task) << c.name;
        EXPECT_EQ(app.report.report_busy, c.busy) << c.name;
        EXPECT_EQ(app.report.report_status, c.status) << c.name;
        // The old reports are cleared in every case, including the one that starts nothing.
        EXPECT_FALSE(app.report.lichess_report || app.report.chesscom_report) << c.name;
        // Trimming applies to the task only; the field keeps the padding the user typed.
        EXPECT_EQ(app.report.report_lichess_id, c.lichess) << "the typed id stays as typed";
    }
}

// The analysis ends once every started source answered, with or without a report.
TEST(ReportUpdate, TheAnalysisCompletesWhenEveryStartedSourceAnswered) {
    const testing::SourceTranslations translations;
    const std::optional<PlayerReport> lichess = sample_report("Lichess");
    const std::optional<PlayerReport> chesscom = sample_report("Chess.com");
    const struct {
        const char* name;
        const char* lichess_id;
        const char* chesscom_id;
        std::vector<ReportMessage> answers;
        // Whether the screen should still be busy after the first answer, which depends on whether
        // another source is pending.
        bool busy_after_first;
        const char* final_status;
    } cases[] = {
        {"only Chess.com started", "", "hikaru", {report::ChessComReportReady{chesscom}}, false, "Analysis Complete!"},
        {"both, both arrive",
         "magnus",
         "hikaru",
         {report::LichessReportReady{lichess}, report::ChessComReportReady{chesscom}},
         true,
         "Analysis Complete!"},
        {"the first fails, the second arrives",
         "magnus",
         "hikaru",
         {report::LichessReportReady{std::nullopt}, report::ChessComReportReady{chesscom}},
         true,
         "Analysis Complete!"},
        {"the second fails",
         "magnus",
         "hikaru",
         {report::ChessComReportReady{chesscom}, report::LichessReportReady{std::nullopt}},
         true,
         "Analysis Complete!"},
        {"both fail",
         "magnus",
         "hikaru",
         {report::LichessReportReady{std::nullopt}, report::ChessComReportReady{std::nullopt}},
         true,
         "No games could be downloaded. Check the IDs and your connection."},
    };
    // Analyze first, then the answers in the listed order. Each answer must return no task.
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.report.report_lichess_id = c.lichess_id;
        app.report.report_chesscom_id = c.chesscom_id;
        (void)app.update(report(report::Analyze{}));
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(app.update(report(c.answers[i])), Task::none()) << c.name;
            // With one source started, its answer ends the wait. With two, the first answer leaves
            // the screen busy.
            if (i == 0) {
                EXPECT_EQ(app.report.report_busy, c.busy_after_first) << c.name;
            }
        }
        EXPECT_FALSE(app.report.report_busy) << c.name;
        // The failure text appears only when no source produced a report; one report is enough for
        // "Analysis Complete!".
        EXPECT_EQ(app.report.report_status, c.final_status) << c.name;
    }

    // Reports are kept as they arrive; an answer nobody waits for is dropped.
    App app = testing::boot_state_app();
    // Only Lichess is started here, so a Chess.com answer is one nobody waits for.
    app.report.report_lichess_id = "magnus";
    (void)app.update(report(report::Analyze{}));
    (void)app.update(report(report::LichessReportReady{lichess}));
    (void)app.update(report(report::ChessComReportReady{chesscom}));
    EXPECT_EQ(app.report.lichess_report, lichess);
    // The unawaited Chess.com report is not stored.
    EXPECT_EQ(app.report.chesscom_report, std::nullopt);
    EXPECT_EQ(app.report.report_status, "Analysis Complete!");
}

// Cancel stops every download still running and ends the wait; their answers no longer count.
TEST(ReportUpdate, CancelStopsTheRunningDownloads) {
    const std::optional<PlayerReport> lichess = sample_report("Lichess");
    // Cancelling targets a running download by the slot name of its work.
    const Task lichess_stop = Task::of(effect::CancelWork{std::string(work::lichess_report_slot)});
    const Task chesscom_stop = Task::of(effect::CancelWork{std::string(work::chesscom_report_slot)});
    const struct {
        const char* name;
        const char* chesscom_id;
        bool lichess_answered_first;
        Task task;
    } cases[] = {
        {"both running", "hikaru", false, Task::batch({lichess_stop, chesscom_stop})},
        {"only Lichess running", "", false, lichess_stop},
        {"Lichess answered, Chess.com running", "hikaru", true, chesscom_stop},
    };
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.report.report_lichess_id = "magnus";
        app.report.report_chesscom_id = c.chesscom_id;
        (void)app.update(report(report::Analyze{}));
        if (c.lichess_answered_first) (void)app.update(report(report::LichessReportReady{lichess}));
        // Only sources still pending get a stop. Once Lichess has answered, only the Chess.com
        // stop remains.
        EXPECT_EQ(app.update(report(report::Cancel{})), c.task) << c.name;
        EXPECT_FALSE(app.report.report_busy) << c.name;
        EXPECT_EQ(app.report.report_status, "Analysis cancelled.") << c.name;
        (void)app.update(report(report::ChessComReportReady{sample_report("Chess.com")}));
        // An answer arriving after Cancel is ignored and leaves the cancelled status in place.
        EXPECT_EQ(app.report.chesscom_report, std::nullopt) << c.name;
        EXPECT_EQ(app.report.report_status, "Analysis cancelled.") << c.name;
        // A second Cancel has nothing left to stop.
        EXPECT_EQ(app.update(report(report::Cancel{})), Task::none()) << c.name;
    }
}

TEST(ReportUpdate, SaveIdsWritesBothIdsAsTypedUnlessOneWouldSplitTheFile) {
    const testing::SourceTranslations translations;
    const struct {
        const char* lichess;
        const char* chesscom;
        Task task;
        const char* status;
    } cases[] = {
        {"magnus", "hikaru", Task::of(effect::SavePlayerIds{"magnus", "hikaru"}), "IDs Saved Successfully!"},
        {"magnus", "", Task::of(effect::SavePlayerIds{"magnus", ""}), "IDs Saved Successfully!"},
        {" magnus", "", Task::of(effect::SavePlayerIds{" magnus", ""}), "IDs Saved Successfully!"},
        {"mag,nus", "hikaru", Task::none(),
         "An ID with a comma or a line break cannot be saved. Remove it and save again."},
        {"magnus", "hika\nru", Task::none(),
         "An ID with a comma or a line break cannot be saved. Remove it and save again."},
    };
    // The ids are stored as "lichess,chesscom" on one line, as the read-back below shows. A comma
    // or line break inside an id would split that format, so no save task is produced. A leading
    // blank is not treated as a problem and is kept as typed.
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.report.report_lichess_id = c.lichess;
        app.report.report_chesscom_id = c.chesscom;
        EXPECT_EQ(app.update(report(report::SaveIds{})), c.task) << c.lichess << "," << c.chesscom;
        EXPECT_EQ(app.report.report_status, c.status);
    }
}

TEST(ReportUpdate, SavedIdsAreReadBackAndAFailedWriteIsReported) {
    // The temporary home makes the save below write under its own folder.
    const testing::TempHome home;
    ASSERT_EQ(save_player_ids({"DrNykterstein", ""}), std::nullopt);
    const fs::path path = fs::path(home.home()) / ".local/share/Corvane/player_ids.txt";
    // Two ids joined by a comma; an empty Chess.com id leaves a trailing comma.
    EXPECT_EQ(read_text_file(path), "DrNykterstein,");
    const PlayerIds ids = read_player_ids();
    EXPECT_EQ(ids.lichess, "DrNykterstein");
    EXPECT_EQ(ids.chesscom, "");

    fs::remove(path);
    fs::create_directories(path / "in-the-way");  // a folder where the file goes: the rename fails
    // A failed write comes back as a value naming the file and giving a non-empty reason.
    const auto failure = save_player_ids({"a", "b"});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->file, path.string());
    EXPECT_FALSE(failure->reason.empty());
}

// Runs a unit of work with a stop flag that is never set, then drains the channel without
// blocking. Only messages sent by the time run_work returns are collected. A capacity of 10 is
// more than one answer needs.
std::vector<Message> run_report_work(const Work& work) {
    auto channel = make_channel<Message>(10);
    const std::atomic<bool> stop{false};
    run_work(work, channel.sender, stop);
    std::vector<Message> sent;
    while (auto message = channel.receiver.try_receive()) sent.push_back(std::move(*message));
    return sent;
}

// The downloads answer through the report's own messages, naming openings
// from the built-in table before the tags.
TEST(ReportUpdate, TheDownloadsAnswerWithTheirReports) {
    testing::LoopbackHttpServer server;
    // The Opening tag says "Tagged" but the moves are a Ruy Lopez. The check below shows the
    // built-in table is preferred over the tag.
    server.server().Get(R"(/api/games/user/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            "[Event \"Rated Blitz game\"]\n[Site \"https://lichess.org/q7ZvsdUF\"]\n[White \"Magnus_fan\"]\n"
            "[Black \"Rook_lift\"]\n[Result \"1-0\"]\n[UTCDate \"2024.05.03\"]\n[WhiteElo \"1710\"]\n"
            "[BlackElo \"1695\"]\n[TimeControl \"180+2\"]\n[Opening \"Tagged\"]\n\n"
            "1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O Nxe4 5. d4 Nd6 1-0\n\n",
            "application/x-chess-pgn");
    });
    // Every Chess.com archive answers 404, so that download has nothing to analyse.
    server.server().Get(R"(/pub/player/.*)",
                        [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.start();

    // The loopback URL takes the place of the host that the real tasks carry.
    const auto lichess = run_report_work(work::FetchLichessReport{server.url(), "Magnus_fan"});
    ASSERT_EQ(lichess.size(), 1u);
    const auto* ready = std::get_if<msg::Report>(&lichess[0].variant());
    ASSERT_NE(ready, nullptr);
    const auto* answer = std::get_if<report::LichessReportReady>(&ready->message);
    ASSERT_NE(answer, nullptr);
    ASSERT_TRUE(answer->report.has_value());
    EXPECT_EQ(answer->report->white_wins, 1u);
    EXPECT_EQ(answer->report->best_opening.rfind("Ruy Lopez", 0), 0u) << answer->report->best_opening;

    // Even a failed download answers, with an empty report, so the update side can still count the
    // source as done.
    EXPECT_EQ(run_report_work(work::FetchChessComReport{server.url(), "nobody"}),
              (std::vector<Message>{msg::Report{report::ChessComReportReady{std::nullopt}}}));
}

TEST(ReportUpdate, OpenAndCloseOnlyShowAndHideTheScreen) {
    App app = testing::boot_state_app();
    app.report.lichess_report = sample_report("Lichess");
    EXPECT_EQ(app.update(msg::OpenPlayerReport{}), Task::none());
    EXPECT_TRUE(app.report.report_open);
    EXPECT_EQ(app.update(report(report::Close{})), Task::none());
    EXPECT_FALSE(app.report.report_open);
    // Closing hides the screen but keeps the reports.
    EXPECT_EQ(app.report.lichess_report, sample_report("Lichess"));
    (void)app.update(report(report::LichessIdChanged{"magnus"}));
    (void)app.update(report(report::ChessComIdChanged{"hikaru"}));
    // Id edits are stored exactly as given.
    EXPECT_EQ(app.report.report_lichess_id, "magnus");
    EXPECT_EQ(app.report.report_chesscom_id, "hikaru");
}

}  // namespace
}  // namespace corvane
