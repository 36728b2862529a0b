// Every HTTP client against a loopback server that misbehaves: error statuses,
// a body cut short, a body that stalls, one far too large, redirects to plain
// http and to another host. Each client must end with its failure, keep
// nothing of the reply on disk, and return (so its worker ends) in bounded time.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "base/channel.h"
#include "engine/engine_download.h"
#include "net/http_client.h"
#include "io/openings/explorer_cache_file.h"
#include "io/settings/data_folder.h"
#include "support/raw_http_server.h"
#include "support/temp_home.h"
#include "effects/puzzle_db_download_stream.h"
#include "effects/work.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each value is one way the server misbehaves; the parameterised test below runs every client once
// against each of them.
enum class Fault { NotFound, TooManyRequests, ServerError, Truncated, Stalled, Huge, PlainHttpRedirect, OtherHost };

// Gives the label used in trace lines, in PrintTo and, through the name generator at the end, in
// the test names; the "?" after the switch is reached only for a value that is none of the
// enumerators.
const char* fault_name(Fault fault) {
    switch (fault) {
        case Fault::NotFound: return "404";
        case Fault::TooManyRequests: return "429";
        case Fault::ServerError: return "500";
        case Fault::Truncated: return "truncated body";
        case Fault::Stalled: return "stalled body";
        case Fault::Huge: return "huge body";
        case Fault::PlainHttpRedirect: return "redirect to plain http";
        case Fault::OtherHost: return "redirect to another host";
    }
    return "?";
}

// Answers every request with one fault. A stall lasts until the server is
// destroyed (or 20 s at most); a huge body stops at 64 MiB, or as soon as
// the client hangs up.
class FaultyServer {
public:
    // The handler ignores the path and passes only whether the request is a HEAD. Members are
    // initialised in declaration order, so the mutex, the condition variable and the flag exist
    // before server_ starts answering.
    explicit FaultyServer(Fault fault)
        : fault_(fault),
          other_port_(testing::refused_port()),
          server_([this](const std::string& method, const std::string&, int connection) {
              answer(connection, method == "HEAD");
          }) {}
    // Setting released_ and notifying wakes any stalled answer and stops a huge one at its next
    // chunk. This body runs before the members are destroyed, and server_ goes first among them,
    // so its handlers end while mutex_ and released_changed_ still exist.
    ~FaultyServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_changed_.notify_all();
    }
    FaultyServer(const FaultyServer&) = delete;
    FaultyServer& operator=(const FaultyServer&) = delete;

    [[nodiscard]] std::string base_url() const { return server_.url(); }
    // Counts the requests the server has recorded, whatever was answered to them.
    [[nodiscard]] int requests() const { return int(server_.requests().size()); }

private:
    // A HEAD request gets the same headers with no body.
    void answer(int connection, bool head_only) {
        using testing::send_all;
        // The Content-Length is the length of the small HTML body even when the body is left out.
        // For example, 404 gives "<html>Not Found</html>", which is 22 bytes.
        const auto status = [&](int code, const char* reason) {
            const std::string body = "<html>" + std::string(reason) + "</html>";
            (void)send_all(connection, "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Length: " +
                                           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                           (head_only ? "" : body));
        };
        // A 302 with an empty body; only the Location header differs between the two redirect
        // faults.
        const auto redirect = [&](const std::string& location) {
            (void)send_all(connection, "HTTP/1.1 302 Found\r\nLocation: " + location +
                                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        };
        switch (fault_) {
            case Fault::NotFound: return status(404, "Not Found");
            case Fault::TooManyRequests: return status(429, "Too Many Requests");
            case Fault::ServerError: return status(500, "Internal Server Error");
            // Points at a plain-http URL on a host under the reserved .example domain.
            case Fault::PlainHttpRedirect: return redirect("http://corvane.example/elsewhere");
            // Sends the client to localhost on the port from refused_port(), which is not the
            // server's own URL.
            case Fault::OtherHost: return redirect("http://localhost:" + std::to_string(other_port_) + "/elsewhere");
            // Announces 100000 bytes and then returns after 1000 of them, so the body ends 99000
            // bytes short.
            case Fault::Truncated:
                (void)send_all(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" +
                                               (head_only ? std::string() : std::string(1000, 'x')));
                return;
            // Sends the headers and 1000 bytes, then holds the connection until the destructor
            // sets released_, or for 20 s at most. The fixture caps the low-speed limit at 1 s,
            // well below that wait.
            case Fault::Stalled: {
                (void)send_all(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n");
                if (head_only) return;
                (void)send_all(connection, std::string(1000, 'x'));
                std::unique_lock lock(mutex_);
                released_changed_.wait_for(lock, 20s, [this] { return released_; });
                return;
            }
            case Fault::Huge: {
                // 64ull << 30 is 68,719,476,736 bytes announced. The loop below sends at most 1024
                // × 65,536 = 67,108,864 bytes.
                constexpr std::uint64_t announced = 64ull << 30;
                // If the headers cannot be sent, or the request is a HEAD, nothing more is
                // written.
                if (!send_all(connection, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(announced) +
                                              "\r\nConnection: close\r\n\r\n") ||
                    head_only)
                    return;
                const std::string chunk(64 * 1024, 'x');
                // Each chunk stops the loop when sending fails, which happens when the client has
                // hung up, or once the destructor has released the server. The lock is taken only
                // to read the flag.
                for (int i = 0; i < 1024; ++i) {
                    if (!send_all(connection, chunk)) return;
                    std::lock_guard lock(mutex_);
                    if (released_) return;
                }
                return;
            }
        }
    }

    // These are fixed for the server's lifetime. other_port_ is used only by the OtherHost
    // redirect.
    Fault fault_;
    int other_port_;
    // mutex_ guards released_, which goes from false to true once, in the destructor, and is
    // signalled through released_changed_.
    std::mutex mutex_;
    std::condition_variable released_changed_;
    bool released_ = false;
    testing::RawHttpServer server_;  // last: its answers end before what they wait on goes
};

// The standard starting position. The explorer and masters-book checks require the failure reply
// to echo it back.
const std::string kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Every file below `folder`, as paths relative to it, but the settings file
// that reading the saved token makes.
std::vector<std::string> files_below(const fs::path& folder) {
    std::vector<std::string> names;
    // A folder that was never made counts as holding nothing.
    if (!fs::exists(folder)) return names;
    // Directories are not listed, so empty folders a client leaves behind still pass.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory() && entry.path() != app_data_path("settings.json"))
            names.push_back(fs::relative(entry.path(), folder).string());
    // Sorting keeps the comparison and the failure output independent of directory order.
    std::sort(names.begin(), names.end());
    return names;
}

// One client: how it is run against a base URL, and whether what it sent is
// its failure answer.
struct Client {
    const char* name;
    // run receives the server's base URL, the sender for the client's messages, and the flag the
    // test sets once it stops waiting.
    std::function<void(const std::string& base_url, const MessageSender& out, const std::atomic<bool>& stop)> run;
    // Judges the whole list of messages the client sent, not only the last one.
    std::function<bool(const std::vector<Message>&)> failed;
};

// Returns the last message's T alternative. It returns null for an empty list or when the last
// message holds another kind. Earlier messages are not looked at.
template <typename T>
const T* last_of(const std::vector<Message>& messages) {
    return messages.empty() ? nullptr : std::get_if<T>(&messages.back().variant());
}

std::vector<Client> clients() {
    // Turns a function that builds a work item from the base URL into a run function that hands
    // that item to run_work.
    const auto work = [](auto make) {
        return [make](const std::string& base, const MessageSender& out, const std::atomic<bool>& stop) {
            run_work(Work(make(base)), out, stop);
        };
    };
    // Passes only when the client sent exactly one message and it equals the expected one.
    const auto only = [](Message expected) {
        return [expected](const std::vector<Message>& messages) {
            return messages == std::vector<Message>{expected};
        };
    };
    return {
        {"puzzle database download",
         [](const std::string& base, const MessageSender& out, const std::atomic<bool>& stop) {
             // Targets a file under app_data_path, which lies inside the test's TempHome, so
             // files_below sees anything it leaves.
             run_puzzle_db_download(puzzle_db_download_plan(base, app_data_path("lichess_db_puzzle.csv")), out, stop);
         },
         [](const std::vector<Message>& messages) {
             // Other messages may come first; the last must be a failure, and no Done may appear
             // anywhere.
             return last_of<msg::PuzzleDbDownloadFailed>(messages) != nullptr &&
                    std::none_of(messages.begin(), messages.end(), [](const Message& m) {
                        return std::holds_alternative<msg::PuzzleDbDownloadDone>(m.variant());
                    });
         }},
        {"explorer", work([](const std::string& base) { return work::QueryExplorer{base, kStartFen}; }),
         [](const std::vector<Message>& messages) {
             const auto* last = last_of<msg::ExplorerLoaded>(messages);
             // Exactly one ExplorerLoaded, for the position asked about, with no response.
             return messages.size() == 1 && last != nullptr && last->fen == kStartFen && !last->response;
         }},
        {"masters book", work([](const std::string& base) { return work::BuildMastersBook{base, kStartFen, 3}; }),
         [](const std::vector<Message>& messages) {
             const auto* last = last_of<msg::MastersBookReply>(messages);
             // The walk of 3 and the position passed in must both come back with the empty reply.
             return messages.size() == 1 && last != nullptr && last->walk == 3 && last->fen == kStartFen &&
                    !last->response;
         }},
        {"master game",
         work([](const std::string& base) { return work::FetchMasterGame{base, "abcd1234", "White", "Black"}; }),
         [](const std::vector<Message>& messages) {
             const auto* last = last_of<msg::MasterGameLoaded>(messages);
             return messages.size() == 1 && last != nullptr && !last->pgn;
         }},
        {"lichess games", work([](const std::string& base) { return work::FetchLichessGames{base, "someone", "white"}; }),
         [](const std::vector<Message>& messages) {
             const auto* last = last_of<msg::LichessGamesFetched>(messages);
             return messages.size() == 1 && last != nullptr && !last->pgn;
         }},
        {"chess.com games",
         work([](const std::string& base) {
             return work::FetchChessComGames{base, "someone", 0, std::string(kDefaultScrambleKey)};
         }),
         only(msg::ChessComGamesFetched{std::nullopt})},
        {"engine download",
         work([](const std::string& base) {
             return work::DownloadEngine{EngineDownloadJob{engine_download_target, engine_download_url(base),
                                                           std::string(64, 'a'), "verification failed",
                                                           "bad status"}};
         }),
         [](const std::vector<Message>& messages) {
             const auto* last = last_of<msg::EngineDownload>(messages);
             // The last message must be a Failed with a non-empty error. How many messages came
             // before it is not checked.
             return last != nullptr && std::holds_alternative<engine_download::Failed>(last->message) &&
                    !std::get<engine_download::Failed>(last->message).error.empty();
         }},
        {"update check", work([](const std::string& base) { return work::CheckForUpdate{base}; }),
         [](const std::vector<Message>& messages) {
             const auto* last = last_of<msg::UpdateCheckResult>(messages);
             // rfind(..., 0) == 0 is a prefix test: the failure text must start with "Request
             // Error: ".
             return messages.size() == 1 && last != nullptr && !last->info &&
                    last->failure.rfind("Request Error: ", 0) == 0;
         }},
        {"lichess report", work([](const std::string& base) { return work::FetchLichessReport{base, "someone"}; }),
         only(msg::Report{report::LichessReportReady{std::nullopt}})},
        {"chess.com report", work([](const std::string& base) { return work::FetchChessComReport{base, "someone"}; }),
         only(msg::Report{report::ChessComReportReady{std::nullopt}})},
    };
}

class HttpFaults : public ::testing::TestWithParam<Fault> {
protected:
    // The cap is set before each fault case and cleared after it, so it does not outlast this
    // fixture.
    void SetUp() override { net::cap_low_speed_limit(1s); }
    void TearDown() override { net::cap_low_speed_limit(std::nullopt); }
};

TEST_P(HttpFaults, EveryClientFailsKeepsNothingAndEnds) {
    const Fault fault = GetParam();
    // Each client gets a fresh server, channel and temporary home, so nothing carries over from
    // the client before it.
    for (const Client& client : clients()) {
        SCOPED_TRACE(std::string(client.name) + " / " + fault_name(fault));
        testing::TempHome home;
        // The data folder exists before the client runs. Since files_below skips directories, the
        // folder itself is not counted as kept.
        const fs::path data = app_data_path("");
        fs::create_directories(data);
        std::vector<Message> messages;
        {
            FaultyServer server(fault);
            // Messages are read only after the client has returned, so the channel must hold all
            // it sends.
            auto channel = make_channel<Message>(100000);
            std::atomic<bool> stop{false};
            auto running = std::async(std::launch::async, [&] { client.run(server.base_url(), channel.sender, stop); });
            // The 40 s wait is twice the longest stall the server can hold.
            const bool ended = running.wait_for(40s) == std::future_status::ready;
            stop = true;  // so that a client that hangs still lets the test end
            // The worker's lambda captures the server, channel and stop flag by reference, so it
            // must finish before this block closes.
            running.wait();
            EXPECT_TRUE(ended) << "the client did not end by itself";
            while (auto message = channel.receiver.try_receive()) messages.push_back(std::move(*message));
            // For the plain-http redirect the test does not require that the server was reached at
            // all.
            if (fault != Fault::PlainHttpRedirect) {
                EXPECT_GT(server.requests(), 0);
            }
        }
        // The server has been destroyed by now, so these checks run with every stall released.
        EXPECT_TRUE(client.failed(messages)) << messages.size() << " messages, the last of kind "
                                             << (messages.empty() ? -1 : int(messages.back().index()));
        // The whole temporary home is searched, not only the data folder.
        EXPECT_EQ(files_below(home.home()), std::vector<std::string>{}) << "something of the reply was kept";
    }
}

// What the window says when a game download brings nothing: a server that
// has no such game or player, one that answers with an error, one that
// stalls past the time limit, one that answers with nothing, and none at all.
TEST(GameDownloadFailures, TheWindowSaysWhatHappened) {
    // The cap is set by hand here and cleared at the end of the test, since this test has no
    // fixture.
    net::cap_low_speed_limit(1s);
    const testing::SourceTranslations translations;
    // A null server function means the shared empty-reply server. A function that returns a null
    // pointer means no server, and a refused base URL is used.
    const struct {
        const char* name;
        std::function<std::unique_ptr<FaultyServer>()> server;  // none: an empty 200 reply
        const char* master_game;
        const char* lichess;
    } cases[] = {
        {"404", [] { return std::make_unique<FaultyServer>(Fault::NotFound); },
         "Failed to download master game: Lichess has no game with this id.",
         "Failed to fetch: Lichess has no player of that name. Check username."},
        {"500", [] { return std::make_unique<FaultyServer>(Fault::ServerError); },
         "Failed to download master game: Lichess answered with an error.",
         "Failed to fetch: Lichess answered with an error."},
        {"stalled body", [] { return std::make_unique<FaultyServer>(Fault::Stalled); },
         "Failed to download master game: Lichess did not answer in time.",
         "Failed to fetch: Lichess did not answer in time."},
        {"empty body", nullptr, "Failed to download master game: the reply held no game.",
         "Failed to fetch: the reply held no games of this player in this colour."},
        {"no server", [] { return std::unique_ptr<FaultyServer>(); },
         "Failed to download master game. Check internet.", "Failed to fetch. Check internet connection."},
    };
    // Answers every request with 200 and an empty body; only the "empty body" case uses it.
    testing::RawHttpServer empty(testing::RawHttpServer::Script(
        [](const std::string&, const std::string&) { return testing::http_reply(200, ""); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempHome home;
        // For "no server", c.server is set but returns null, so base becomes refused_base_url().
        // For "empty body", c.server is null, so base becomes empty.url().
        const auto server = c.server ? c.server() : nullptr;
        const std::string base =
            server ? server->base_url() : c.server ? testing::refused_base_url() : empty.url();
        // Runs the work on this thread and takes its first message. When none arrives, a Noop is
        // delivered, so the update still runs while the EXPECT records the miss.
        const auto answer = [&](Work work) {
            auto channel = make_channel<Message>(10);
            const std::atomic<bool> stop{false};
            run_work(work, channel.sender, stop);
            auto message = channel.receiver.try_receive();
            EXPECT_TRUE(message.has_value());
            return message.value_or(Message(msg::Noop{}));
        };

        // A fresh app per case, so one case's status text cannot satisfy the next.
        App app = testing::boot_state_app();
        // The master-game work carries a ticket issued by the app's master_games.
        const LatestRequest::Ticket download = app.library.master_games.issue();
        (void)app.update(answer(work::FetchMasterGame{base, "abcd1234", "White Player", "Black Player", download}));
        EXPECT_EQ(app.status.status_text, c.master_game);

        // Marks a Lichess fetch as running before its reply is delivered to update.
        app.fetchers.lichess_fetching = true;
        (void)app.update(answer(work::FetchLichessGames{base, "someone", "white"}));
        EXPECT_EQ(app.fetchers.lichess_fetch_status, c.lichess);
    }
    // Clears the cap this test set at its start.
    net::cap_low_speed_limit(std::nullopt);
}

// gtest finds this by argument-dependent lookup and uses it to print the Fault parameter in
// failure messages.
void PrintTo(Fault fault, std::ostream* out) { *out << fault_name(fault); }

// All eight faults are run, one test instance each.
INSTANTIATE_TEST_SUITE_P(Faults, HttpFaults,
                         ::testing::Values(Fault::NotFound, Fault::TooManyRequests, Fault::ServerError,
                                           Fault::Truncated, Fault::Stalled, Fault::Huge, Fault::PlainHttpRedirect,
                                           Fault::OtherHost),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             // gtest test names may hold only letters, digits and underscores, so
                             // every other character becomes '_'. For example, "redirect to plain
                             // http" becomes "redirect_to_plain_http". The cast to unsigned char
                             // keeps isalnum defined for any char value.
                             std::string name = fault_name(info.param);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace corvane
