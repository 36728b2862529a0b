// The runtime performs what the update step asked for: engine commands through
// the serial outbox, settings writes and their failures.

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <QLabel>

#include <atomic>
#include <filesystem>
#include <string>

#include "base/channel.h"
#include "core/app.h"
#include "core/task.h"
#include "io/settings/settings_file.h"
#include "support/board_app.h"
#include "support/qt_application.h"
#include "support/raw_http_server.h"
#include "support/shown_window.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

using testing::boot_state_app;
using testing::wait_until;

Task send(const EngineSender& sender, std::initializer_list<const char*> commands) {
    Task task;
    for (const char* command : commands) task.then(Task::of(effect::SendToEngine{sender, command}));
    return task;
}

TEST(Runtime, EngineCommandsArriveInOrderAndAnExitThatFindsTheEngineGoneStillCloses) {
    testing::TempHome home;
    testing::qt_application();
    ui::Runtime runtime(boot_state_app());
    std::vector<Effect> performed;
    runtime.on_effect = [&](const Effect& effect) { performed.push_back(effect); };
    auto queue = make_channel<EngineCommand>(1);

    runtime.start(send(queue.sender, {"fen a", "STOP", "fen b"}));
    // The queue holds one command: the rest wait in the outbox, never here.
    std::vector<EngineCommand> got;
    EXPECT_TRUE(wait_until([&] {
        while (auto command = queue.receiver.try_receive()) got.push_back(*command);
        return got.size() >= 3;
    }));
    EXPECT_EQ(got, (std::vector<EngineCommand>{"fen a", "STOP", "fen b"}));

    // The engine stream ends; the EXIT sent afterwards comes back as the
    // engine having stopped while closing, which saves and closes the window.
    queue.receiver.close();
    runtime.start(send(queue.sender, {"EXIT"}));
    EXPECT_TRUE(wait_until([&] {
        for (const Effect& effect : performed)
            if (const auto* write = std::get_if<effect::WriteSettings>(&effect); write && write->close_after)
                return true;
        return false;
    }));
}

TEST(Runtime, ASettingsWriteThatFailsIsShownInTheWindowNotDropped) {
    testing::TempHome home;
    testing::qt_application();
    std::filesystem::create_directories(settings_file_path());  // there, but not a readable file
    testing::ShownWindow shown(boot_state_app());
    ui::Runtime& runtime = shown.runtime();
    auto* notice = shown.window().findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().isEmpty());

    SettingsChange change;
    change.maximized = true;
    runtime.start(Task::of(effect::WriteSettings{change}));
    const QString path = QString::fromStdString(settings_file_path().string());
    EXPECT_TRUE(wait_until([&] { return notice->isVisible() && notice->text().contains(path); }));
    EXPECT_TRUE(std::filesystem::is_directory(settings_file_path()));
}

// Answers with the start of a chunked body and then says nothing more; notes when the client hangs up.
class StallingServer {
public:
    [[nodiscard]] std::string url() const { return server_.url(); }

    std::atomic<bool> asked{false};
    std::atomic<bool> hung_up{false};

private:
    // Last, so that its answers have ended before the flags they set go.
    testing::RawHttpServer server_{
        testing::RawHttpServer::Answer([this](const std::string&, const std::string&, int connection) {
            (void)testing::send_all(connection, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n[Even\r\n");
            asked = true;
            char buffer[4096];
            while (::recv(connection, buffer, sizeof buffer, 0) > 0) {}
            hung_up = true;
        })};
};

// Cancel on the fetch form ends the request itself, not only the waiting text.
TEST(Runtime, ACancelledGameFetchHangsUp) {
    testing::TempHome home;
    testing::qt_application();
    StallingServer server;
    App app = boot_state_app();
    app.fetchers.lichess_fetch_user = "fennrow";
    app.fetchers.lichess_fetching = true;
    ui::Runtime runtime(std::move(app));
    runtime.start(Task::work(work::FetchLichessGames{server.url(), "fennrow", "white"}));
    ASSERT_TRUE(wait_until([&] { return server.asked.load(); }));
    EXPECT_FALSE(server.hung_up);

    runtime.enqueue(msg::CancelGamesFetch{msg::FetchSite::Lichess});
    EXPECT_TRUE(wait_until([&] { return server.hung_up.load(); }));
    EXPECT_FALSE(runtime.app().fetchers.lichess_fetching);
    EXPECT_EQ(runtime.app().fetchers.lichess_fetch_status, "Fetch cancelled.");
}

// A master game no longer wanted stops downloading: a newer click takes the
// download's place, and a change of the board drops it.
TEST(Runtime, AMasterGameNoLongerWantedHangsUp) {
    testing::TempHome home;
    testing::qt_application();
    StallingServer first;
    StallingServer second;
    App app = boot_state_app();
    app.board_mode = BoardMode::Analysis;
    app.library.master_game_pending = 2;  // the second click is the one waited for
    ui::Runtime runtime(std::move(app));
    runtime.start(Task::work(work::FetchMasterGame{first.url(), "kN6d9l2i", "Carlsen, M.", "Anand, V.", 1}));
    ASSERT_TRUE(wait_until([&] { return first.asked.load(); }));
    runtime.start(Task::work(work::FetchMasterGame{second.url(), "Qc4bVbT8", "White Player", "Caruana, F.", 2}));
    EXPECT_TRUE(wait_until([&] { return first.hung_up.load(); }));
    ASSERT_TRUE(wait_until([&] { return second.asked.load(); }));
    EXPECT_FALSE(second.hung_up);

    runtime.enqueue(msg::PlayUciMove{"e2e4"});
    EXPECT_TRUE(wait_until([&] { return second.hung_up.load(); }));
    EXPECT_FALSE(runtime.app().library.master_game_pending);
}

}  // namespace
}  // namespace corvane
