// The runtime performs what the update step asked for: engine commands through
// the serial outbox, settings writes and their failures.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLabel>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/channel.h"
#include "core/app.h"
#include "core/first_batch.h"
#include "core/task.h"
#include "effects/boot_reading.h"
#include "io/openings/explorer_cache_file.h"
#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "support/files.h"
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
    const LatestRequest::Ticket first_click = app.library.master_games.issue();
    const LatestRequest::Ticket second_click = app.library.master_games.issue();  // the one waited for
    ui::Runtime runtime(std::move(app));
    runtime.start(Task::work(work::FetchMasterGame{first.url(), "kN6d9l2i", "Carlsen, M.", "Anand, V.", first_click}));
    ASSERT_TRUE(wait_until([&] { return first.asked.load(); }));
    runtime.start(
        Task::work(work::FetchMasterGame{second.url(), "Qc4bVbT8", "White Player", "Caruana, F.", second_click}));
    EXPECT_TRUE(wait_until([&] { return first.hung_up.load(); }));
    ASSERT_TRUE(wait_until([&] { return second.asked.load(); }));
    EXPECT_FALSE(second.hung_up);

    runtime.enqueue(msg::PlayUciMove{"e2e4"});
    EXPECT_TRUE(wait_until([&] { return second.hung_up.load(); }));
    EXPECT_FALSE(runtime.app().library.master_games.open());
}

// Start-up's cache read comes after the first refresh, which says the
// explorer loads; what it read arrives as a message. A reply added later
// waits for the timed write, which first copies the file as it was beside it
// (the notice names the copy then), and reaches the file at exit at the
// latest, with the file's own entries.
TEST(Runtime, TheExplorerCacheIsReadAfterTheFirstRefreshAndWrittenByExit) {
    testing::TempHome home;
    testing::qt_application();
    ASSERT_EQ(create_data_folder(), std::nullopt);
    const auto path = explorer_cache_path();
    LichessBookResponse stored;
    stored.white = 7;
    const std::string bytes = R"({"stored":{"white":7},"bad":{"topGames":[{"id":"x","year":2019.0}]}})";
    std::ofstream(path, std::ios::binary) << bytes;
    LichessBookResponse fetched;
    fetched.black = 3;
    {
        BootInputs inputs = testing::fresh_boot_inputs();
        inputs.explorer_cache_to_load = true;
        App app = App::boot(inputs);
        app.environment = std::make_shared<testing::FakeEnvironment>();
        ui::Runtime runtime(std::move(app));
        std::vector<bool> loading;
        runtime.on_refreshed = [&](const App& state) { loading.push_back(state.explorer.cache_loading); };
        runtime.start(Task::of(effect::LoadExplorerCache{}));
        ASSERT_FALSE(loading.empty());
        EXPECT_TRUE(loading.front());
        ASSERT_TRUE(wait_until([&] { return !runtime.app().explorer.cache_loading; }));
        EXPECT_EQ(runtime.app().explorer.explorer_cache, (ExplorerCache{{"stored", stored}}));
        EXPECT_NE(runtime.app().notice.text.find(" 1. "), std::string::npos) << runtime.app().notice.text;

        runtime.post(msg::MastersBookReply{99, "fetched", fetched});
        ASSERT_TRUE(wait_until([&] { return runtime.app().explorer.explorer_cache.count("fetched") == 1; }));
        EXPECT_EQ(testing::read_file(path), bytes) << "written once its interval has passed, not at once";
        EXPECT_EQ(runtime.app().notice.text.find(".orig"), std::string::npos) << "no copy named before it is there";
        // The timed write makes the copy, and the notice names it then.
        ASSERT_TRUE(testing::wait_until(
            [&] { return runtime.app().notice.text.find(path.string() + ".orig") != std::string::npos; },
            3 * ui::Runtime::explorer_write_interval_ms));
        EXPECT_EQ(testing::read_file(path.string() + ".orig"), bytes);
    }
    EXPECT_EQ(load_explorer_cache(path).cache, (ExplorerCache{{"stored", stored}, {"fetched", fetched}}));
    EXPECT_EQ(testing::read_file(path.string() + ".orig"), bytes);
}

// A configured database that holds no PGN text (here an opening book) is
// named in the notice at start, as when the same file is opened.
TEST(Runtime, AConfiguredDatabaseWithoutGamesIsNamedAtStart) {
    const testing::BoardAppHome home;  // the translations where start-up reads them
    testing::qt_application();
    const std::filesystem::path book = home.home().work() / "Perfect2023.pgn";
    {
        std::ofstream out(book, std::ios::binary);
        for (std::uint32_t i = 0; i < 4096; ++i) {
            const std::uint64_t key = 0x463b96181691fc9cULL * (i + 1);
            for (int b = 7; b >= 0; --b) out.put(static_cast<char>(key >> (8 * b)));
            for (const std::uint32_t value : {i * 2654435761u, i ^ 0xa5a5u})
                for (int b = 3; b >= 0; --b) out.put(static_cast<char>(value >> (8 * b)));
        }
    }
    ASSERT_EQ(create_data_folder(), std::nullopt);
    ASSERT_FALSE(update_settings_file([&](TessarollConfig& config) { config.pgn_database_path = book.string(); }));
    BootReading reading = read_boot_inputs();
    ASSERT_FALSE(reading.failure);
    reading.inputs.translations = testing::source_translations();
    App app = App::boot(reading.inputs);
    app.environment = std::make_shared<testing::FakeEnvironment>();
    ASSERT_EQ(app.settings_tab.applied.pgn_database_path, book.string());
    ui::Runtime runtime(std::move(app));
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.resize(1010, 680);
    window.show();
    runtime.start(first_batch(runtime.app()));
    EXPECT_TRUE(wait_until([&] { return !runtime.app().notice.empty(); })) << "no notice";
    EXPECT_EQ(runtime.app().notice.text, "No games found in Perfect2023.pgn");
    EXPECT_TRUE(runtime.app().library.library_games.empty());
}

// What killed writes of the program's own files left is removed at start,
// unless a writer holds it now; nothing else in the data folder is touched.
TEST(Runtime, LeftoversOfKilledWritesAreRemovedAtStart) {
    testing::TempHome home;
    testing::qt_application();
    ASSERT_EQ(create_data_folder(), std::nullopt);
    const std::filesystem::path folder = *data_folder_path();
    const char* ours[] = {"settings.json.tmp", "megadatabase.json.tmp", "player_ids.txt.tmp", "toolbar_state.dat.tmp",
                          "LichessWhite.pgn.tmp"};
    const char* kept[] = {"notes.txt.tmp", "settings.json", "lichess_db_puzzle.csv.zst.part"};
    for (const char* name : ours) std::ofstream(folder / name) << "{\"half";
    for (const char* name : kept) std::ofstream(folder / name) << "mine";
    // A write under way in another process holds its temporary file locked.
    std::ofstream(folder / "ChessComBlack.dat.tmp") << "being written";
    const int held = ::open((folder / "ChessComBlack.dat.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    {
        ui::Runtime runtime(boot_state_app());
        runtime.start(Task::of(effect::RemoveTemporaryLeftovers{folder.string()}));
    }  // the file writer is done when the runtime is gone
    for (const char* name : ours) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const char* name : kept) EXPECT_EQ(testing::read_file(folder / name), "mine") << name;
    EXPECT_TRUE(std::filesystem::exists(folder / "ChessComBlack.dat.tmp"));
    ::close(held);
}

}  // namespace
}  // namespace corvane
