#include <gtest/gtest.h>
#include "support/board_app.h"

#include "base/channel.h"
#include "io/openings/masters_explorer_client.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "chess/fen.h"
#include "effects/work.h"
#include "io/openings/explorer_cache_file.h"
#include "net/http_client.h"
#include "openings/explorer_reply.h"
#include "openings/fen_after_uci_move.h"
#include "openings/masters_book_builder.h"
#include "support/chess_fixtures.h"
#include "support/task_effects.h"
#include "support/loopback_http_server.h"
#include "support/plain_text.h"
#include "support/raw_http_server.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

using testing::kStartFen;
using testing::kStartReplyJson;
using testing::LoopbackHttpServer;
using testing::RawHttpServer;
using testing::start_reply;

// What the server saw of the last request.
struct Seen {
    std::string target;
    std::string accept;
    std::string user_agent;
    std::string authorization = "<none>";
};

class ExplorerClient : public ::testing::Test {
protected:
    void serve(int status, std::string body) {
        server_.server().Get(".*", [this, status, body](const httplib::Request& request, httplib::Response& response) {
            seen_.target = request.target;
            seen_.accept = request.get_header_value("Accept");
            seen_.user_agent = request.get_header_value("User-Agent");
            if (request.has_header("Authorization")) seen_.authorization = request.get_header_value("Authorization");
            response.status = status;
            response.set_content(body, "application/json");
        });
        server_.start();
    }
    std::optional<LichessBookResponse> fetch(std::string_view fen, std::string_view token = "") {
        auto result = fetch_masters_explorer(server_.url(), fen, token);
        if (auto* reply = std::get_if<LichessBookResponse>(&result)) return *reply;
        failure_ = std::get<ExplorerFailure>(result);
        return std::nullopt;
    }

    LoopbackHttpServer server_;
    Seen seen_;
    ExplorerFailure failure_;
};

TEST_F(ExplorerClient, SendsTheEscapedFenWithJsonAcceptAndUserAgent) {
    serve(200, kStartReplyJson);
    EXPECT_EQ(fetch("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"), start_reply());
    EXPECT_EQ(seen_.target,
              "/masters?fen=rnbqkbnr%2Fpppppppp%2F8%2F8%2F4P3%2F8%2FPPPP1PPP%2FRNBQKBNR%20b%20KQkq%20-%200%201");
    EXPECT_EQ(seen_.accept, "application/json");
    EXPECT_EQ(seen_.user_agent, "Corvane/1.0");
    EXPECT_EQ(seen_.authorization, "<none>");
}

// The FEN goes out as one query value through the client's one encoder.
TEST(ExplorerFenQuery, EscapesEverythingOutsideTheFenAlphabet) {
    EXPECT_EQ(net::percent_encode_segment("8/8/8/8/8/8/8/K1k5 w - - 0 1"),
              "8%2F8%2F8%2F8%2F8%2F8%2F8%2FK1k5%20w%20-%20-%200%201");
    EXPECT_EQ(net::percent_encode_segment("a&b=c#d?e+f%g\n"), "a%26b%3Dc%23d%3Fe%2Bf%25g%0A");
}

TEST_F(ExplorerClient, SendsTheTrimmedTokenAndNoneWhenBlank) {
    serve(200, "{}");
    const struct {
        const char* token;
        const char* header;
    } cases[] = {{"", "<none>"}, {"   ", "<none>"}, {"  lip_abc123 \t", "Bearer lip_abc123"}};
    for (const auto& c : cases) {
        seen_ = {};
        EXPECT_EQ(fetch(kStartFen, c.token), LichessBookResponse{}) << c.token;
        EXPECT_EQ(seen_.authorization, c.header) << c.token;
    }
}

TEST_F(ExplorerClient, ATokenWithALineBreakIsNeverSent) {
    serve(200, "{}");
    for (const char* token : {"lip_abc\r\nX-Injected: 1", "lip_abc\x01"}) {
        EXPECT_FALSE(fetch(kStartFen, token));
        EXPECT_EQ(seen_.target, "") << "no request at all";
        EXPECT_EQ(failure_, ExplorerFailure{ExplorerProblem::TokenRefused});
    }
    EXPECT_TRUE(fetch(kStartFen, "lip_abc"));
    EXPECT_EQ(seen_.authorization, "Bearer lip_abc");
}

// A 401 blames the token only when one was sent; without one, the request
// was refused and the failure keeps the status.
TEST_F(ExplorerClient, A401BlamesTheTokenOnlyWhenOneWasSent) {
    serve(401, R"({"error":"No such token"})");
    EXPECT_FALSE(fetch(kStartFen, "lip_abc123"));
    EXPECT_EQ(failure_, ExplorerFailure{ExplorerProblem::TokenRefused});
    for (const char* none : {"", "  "}) {
        EXPECT_FALSE(fetch(kStartFen, none));
        EXPECT_EQ(failure_, (ExplorerFailure{ExplorerProblem::Refused, std::nullopt, 401}));
    }
}

// "Sun, 06 Nov 1994 08:49:37 GMT", the one form of an HTTP date a server sends.
std::string http_date(std::chrono::system_clock::time_point when) {
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
    const auto days = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{seconds - days};
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", weekdays[std::chrono::weekday(days).c_encoding()],
                       unsigned(date.day()), months[unsigned(date.month()) - 1], int(date.year()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

// A loopback server that reads each request and never answers it, until it
// is destroyed.
class SilentServer {
public:
    SilentServer()
        : server_(RawHttpServer::Answer([this](const std::string&, const std::string&, int) {
              std::unique_lock lock(mutex_);
              released_changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
          })) {}
    ~SilentServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_changed_.notify_all();
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    [[nodiscard]] std::string url() const { return server_.url(); }

private:
    std::mutex mutex_;
    std::condition_variable released_changed_;
    bool released_ = false;
    RawHttpServer server_;  // last: its answers end before what they wait on goes
};

// Every way the explorer fails, from a loopback server through the request's
// work and the update step to the window: the failure names what happened,
// the user's request and a walk's alike, and the status says it.
TEST(ExplorerFailures, EachFailureIsNamedAndSaidInTheWindow) {
    using namespace std::chrono_literals;
    net::cap_low_speed_limit(1s);  // the client's time-out, short for the server that never answers
    testing::TempHome home;
    SilentServer silent;
    const auto error = [](int status, std::string headers, std::string body = "{}") {
        return "HTTP/1.1 " + std::to_string(status) + " Error\r\n" + headers +
               "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    };
    const std::string waits = "Failed to load the masters explorer: Lichess asked for fewer requests. Asking again in ";
    const struct {
        const char* name;
        std::string reply;  // empty: `base` is the server
        std::string base;
        ExplorerFailure failure;
        std::string status;
    } cases[] = {
        {"closed port", "", testing::refused_base_url(), {ExplorerProblem::NoConnection},
         "Failed to load the masters explorer. Check internet."},
        {"no answer", "", silent.url(), {ExplorerProblem::TimedOut},
         "Failed to load the masters explorer: Lichess did not answer in time."},
        {"429 with Retry-After", error(429, "Retry-After: 120\r\n"), "", {ExplorerProblem::RateLimited, 120s},
         waits + "120 s."},
        {"429 without Retry-After", error(429, ""), "", {ExplorerProblem::RateLimited, std::nullopt}, waits + "60 s."},
        // The service asks for a full minute after a 429, whatever the reply names.
        {"429 asking for a date gone by", error(429, "Retry-After: Wed, 21 Oct 2015 07:28:00 GMT\r\n"), "",
         {ExplorerProblem::RateLimited, 0s}, waits + "60 s."},
        {"429 asking for ten seconds", error(429, "Retry-After: 10\r\n"), "", {ExplorerProblem::RateLimited, 10s},
         waits + "60 s."},
        {"429 with a Retry-After that does not read", error(429, "Retry-After: soon\r\n"), "",
         {ExplorerProblem::RateLimited, std::nullopt}, waits + "60 s."},
        {"500", error(500, "", "<html>Internal Server Error</html>"), "", {ExplorerProblem::ServerError},
         "Failed to load the masters explorer: Lichess answered with an error."},
        {"503", error(503, "Retry-After: 30\r\n", ""), "", {ExplorerProblem::ServerError},
         "Failed to load the masters explorer: Lichess answered with an error."},
        // No token was sent (the settings hold none): the token is not to blame.
        {"401", error(401, "", R"({"error":"Unauthorized"})"), "", {ExplorerProblem::Refused, std::nullopt, 401},
         "Failed to load the masters explorer: Lichess refused the request (status 401). A Lichess API token in "
         "Settings may help."},
        {"200 with a page that is no reply", testing::http_reply(200, "<html>maintenance</html>"), "",
         {ExplorerProblem::BadReply}, "Failed to load the masters explorer: the reply could not be read."},
        {"200 with a move without san", testing::http_reply(200, R"({"moves":[{"uci":"e2e4"}]})"), "",
         {ExplorerProblem::BadReply}, "Failed to load the masters explorer: the reply could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RawHttpServer> server;
        if (!c.reply.empty()) server.emplace(c.reply);
        const std::string base = server ? server->url() : c.base;
        auto channel = make_channel<Message>(4);
        const std::atomic<bool> stop{false};

        run_work(work::QueryExplorer{base, kStartFen}, channel.sender, stop);
        auto answer = channel.receiver.try_receive();
        ASSERT_TRUE(answer && std::holds_alternative<msg::ExplorerLoaded>(answer->variant()));
        const auto& loaded = std::get<msg::ExplorerLoaded>(answer->variant());
        EXPECT_EQ(loaded.response, std::nullopt);
        EXPECT_EQ(loaded.failure, c.failure);

        run_work(work::BuildMastersBook{base, kStartFen, 4}, channel.sender, stop);
        const auto walk_answer = channel.receiver.try_receive();
        ASSERT_TRUE(walk_answer && std::holds_alternative<msg::MastersBookReply>(walk_answer->variant()));
        EXPECT_EQ(std::get<msg::MastersBookReply>(walk_answer->variant()).failure, c.failure);

        App app = testing::boot_state_app();
        app.board_mode = BoardMode::Analysis;
        app.status = StatusLine{};  // as entering the mode leaves it
        (void)app.update(msg::RequestExplorer{});
        (void)app.update(*answer);
        EXPECT_EQ(testing::plain_text(app.status.status_text), c.status);
    }
    net::cap_low_speed_limit(std::nullopt);

    // A date ahead counts from the reply's arrival.
    RawHttpServer later(error(429, "Retry-After: " + http_date(std::chrono::system_clock::now() + 1h) + "\r\n"));
    const auto result = fetch_masters_explorer(later.url(), kStartFen, "");
    ASSERT_TRUE(std::holds_alternative<ExplorerFailure>(result));
    const auto& failure = std::get<ExplorerFailure>(result);
    EXPECT_EQ(failure.problem, ExplorerProblem::RateLimited);
    ASSERT_TRUE(failure.retry_after);
    EXPECT_GE(*failure.retry_after, 3590s);
    EXPECT_LE(*failure.retry_after, 3600s);
}

TEST(ExplorerClientTransport, NoServerFailsAndPlainHttpElsewhereIsRefused) {
    LoopbackHttpServer closed;
    closed.server().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    closed.start();
    const std::string url = closed.url();
    ASSERT_TRUE(std::holds_alternative<LichessBookResponse>(fetch_masters_explorer(url, kStartFen, "")));
    closed.stop();  // nothing listens there any more
    const auto no_connection = decltype(fetch_masters_explorer(url, kStartFen, ""))(ExplorerFailure{});
    EXPECT_EQ(fetch_masters_explorer(url, kStartFen, ""), no_connection);
    EXPECT_EQ(fetch_masters_explorer("http://example.com", kStartFen, ""), no_connection);
}

// Runs the program's loop against a loopback explorer: deferred messages are
// handled first, then the explorer's requests one at a time (the network is
// slower than the loop), each answer handled in its turn.
void run_against(App& app, Message first, const std::string& base) {
    std::deque<Message> messages{std::move(first)};
    std::deque<Work> requests;
    auto channel = make_channel<Message>(4);
    const std::atomic<bool> stop{false};
    for (int turn = 0; turn < 200 && (!messages.empty() || !requests.empty()); ++turn) {
        if (messages.empty()) {
            Work request = std::move(requests.front());
            requests.pop_front();
            std::visit(
                [&](auto& item) {
                    if constexpr (requires { item.base_url; }) item.base_url = base;
                },
                request);
            run_work(request, channel.sender, stop);
            while (auto answer = channel.receiver.try_receive()) messages.push_back(std::move(*answer));
            continue;
        }
        const Task task = app.update(std::move(messages.front()));
        messages.pop_front();
        for (const auto& deferred : testing::effects_of<effect::Deferred>(task)) messages.push_back(deferred.message);
        for (const auto& background : testing::effects_of<effect::Background>(task)) {
            if (const auto* query = std::get_if<work::QueryExplorer>(&background.work)) requests.emplace_back(*query);
            if (const auto* walk = std::get_if<work::BuildMastersBook>(&background.work)) requests.emplace_back(*walk);
        }
    }
}

// Playing against the explorer, the computer answers a reply with its most
// played move at once, and the reply's masters-book walk asks first for that
// very position: the service is asked once, and its answer serves both.
TEST(ExplorerRequests, ThePositionTheComputerPlaysIsAskedForOnce) {
    testing::TempHome home;
    LoopbackHttpServer server;
    std::mutex mutex;
    std::map<std::string, int> asked;
    server.server().Get("/masters", [&](const httplib::Request& request, httplib::Response& response) {
        const std::string fen = request.get_param_value("fen");
        {
            std::lock_guard lock(mutex);
            ++asked[fen];
        }
        // The start knows one move, later positions none, so the walks end soon.
        response.set_content(fen == kStartFen ? R"({"moves":[{"uci":"e2e4","san":"e4","white":5,"draws":3,"black":2}]})"
                                              : R"({"white":0,"draws":0,"black":0,"moves":[],"topGames":[]})",
                             "application/json");
    });
    server.start();

    App app = testing::boot_state_app();
    app.board_mode = BoardMode::VsPgn;
    app.player_side = PlayerSide::Black;
    app.engine_game_color = chess::Color::Black;
    app.game.board = testing::position(kStartFen);
    app.game.history = {app.game.board};
    run_against(app, msg::RequestExplorer{}, server.url());

    const std::string e4 = *fen_after_uci_move(kStartFen, "e2e4");
    EXPECT_EQ(chess::to_fen(app.game.board), e4);
    EXPECT_EQ(asked, (std::map<std::string, int>{{kStartFen, 1}, {e4, 1}}));
    EXPECT_EQ(app.explorer.explorer_cache.count(e4), 1u);
    EXPECT_EQ(app.explorer.explorer_asking, std::nullopt);
    EXPECT_TRUE(app.explorer.masters_book_walks.empty());
}

// A loopback explorer that holds every request until the test lets them
// through, and counts the requests under way at once.
class GatedExplorer {
public:
    // `replies`: the body for each FEN; others get a reply with no moves.
    explicit GatedExplorer(std::map<std::string, std::string> replies) : replies_(std::move(replies)) {
        server_.server().Get("/masters", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string fen = request.get_param_value("fen");
            {
                std::unique_lock lock(mutex_);
                asked_.push_back(fen);
                most_ = std::max(most_, ++under_way_);
                changed_.notify_all();
                changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
                --under_way_;
            }
            const auto reply = replies_.find(fen);
            response.set_content(reply != replies_.end() ? reply->second : R"({"moves":[],"topGames":[]})",
                                 "application/json");
        });
        server_.start();
    }
    [[nodiscard]] std::string url() const { return server_.url(); }
    // Waits until `count` requests are held at once; false after 10 s.
    bool wait_held(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return under_way_ >= count; });
    }
    // Every request held, and every later one, is answered.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    [[nodiscard]] int most_at_once() {
        std::lock_guard lock(mutex_);
        return most_;
    }
    [[nodiscard]] std::vector<std::string> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    const std::map<std::string, std::string> replies_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int under_way_ = 0;
    int most_ = 0;
    bool open_ = false;
    std::vector<std::string> asked_;
    LoopbackHttpServer server_;  // last: its handlers end before what they use goes
};

// The program's loop with its background work as the runtime runs it: each
// request on a thread of its own at once, its answer handled when it comes.
class ConcurrentProgram {
public:
    ConcurrentProgram(App& app, std::string base) : app_(app), base_(std::move(base)) {}
    ~ConcurrentProgram() {
        for (auto& thread : threads_) thread.join();
    }
    ConcurrentProgram(const ConcurrentProgram&) = delete;
    ConcurrentProgram& operator=(const ConcurrentProgram&) = delete;

    // Handles the message and what it defers; starts the work it asks for.
    void handle(Message message) {
        std::deque<Message> queue{std::move(message)};
        while (!queue.empty()) {
            const Task task = app_.update(std::move(queue.front()));
            queue.pop_front();
            for (const auto& deferred : testing::effects_of<effect::Deferred>(task)) queue.push_back(deferred.message);
            for (const auto& background : testing::effects_of<effect::Background>(task)) start(background.work);
        }
    }
    // Handles answers until no request is under way; false when one never came.
    bool run_until_quiet() {
        while (answered_ < started_) {
            auto answer = channel_.receiver.receive_for(std::chrono::seconds(20));
            if (!answer) return false;
            ++answered_;
            handle(std::move(*answer));
        }
        return true;
    }
    [[nodiscard]] int started() const { return started_; }

private:
    void start(Work work) {
        if (!std::holds_alternative<work::QueryExplorer>(work) && !std::holds_alternative<work::BuildMastersBook>(work))
            return;
        std::visit(
            [&](auto& item) {
                if constexpr (requires { item.base_url; }) item.base_url = base_;
            },
            work);
        ++started_;
        threads_.emplace_back([this, work = std::move(work)] { run_work(work, channel_.sender, stop_); });
    }

    App& app_;
    std::string base_;
    Channel<Message> channel_ = make_channel<Message>(64);
    const std::atomic<bool> stop_{false};
    int started_ = 0;
    int answered_ = 0;
    std::vector<std::thread> threads_;
};

// Clicking fast through a game while the explorer is slow: one request is
// under way at a time, the positions passed meanwhile are never asked, the
// newest is asked next and its answer shown; the late answer for the first
// position is kept, not shown.
TEST(ExplorerRequests, ClickingThroughAGameKeepsOneRequestUnderWay) {
    testing::TempHome home;
    std::vector<std::string> line{kStartFen};
    for (const char* uci : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"})
        line.push_back(*fen_after_uci_move(line.back(), uci));
    GatedExplorer explorer({{kStartFen, R"({"moves":[{"uci":"e2e4","san":"e4","white":5,"draws":3,"black":2}]})"},
                            {line.back(), R"({"moves":[{"uci":"b5a4","san":"Ba4","white":5,"draws":3,"black":2}]})"}});

    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    ConcurrentProgram program(app, explorer.url());
    for (const std::string& fen : line) {
        app.game.board = testing::position(fen);
        program.handle(msg::RequestExplorer{});
    }
    // What the program sent has reached the server before anything is answered.
    ASSERT_TRUE(explorer.wait_held(std::min(program.started(), 4)));
    explorer.open();
    ASSERT_TRUE(program.run_until_quiet());

    EXPECT_EQ(explorer.most_at_once(), 1);
    const std::vector<std::string> asked = explorer.asked();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], kStartFen);
    EXPECT_EQ(asked[1], line.back()) << "the newest position next";
    for (std::size_t passed = 1; passed + 1 < line.size(); ++passed)
        EXPECT_EQ(std::count(asked.begin(), asked.end(), line[passed]), 0) << "passed: " << line[passed];
    EXPECT_EQ(std::count(asked.begin(), asked.end(), kStartFen), 1);
    EXPECT_EQ(app.reference.reference_top_move, "Ba4");
    EXPECT_EQ(app.explorer.explorer_cache.count(kStartFen), 1u) << "the late answer is kept";
    EXPECT_EQ(app.explorer.explorer_asking, std::nullopt);
}

TEST_F(ExplorerClient, MasterGameExportPathUserAgentAndAnyStatusBody) {
    const std::string pgn =
        "[Event \"London Chess Classic\"]\n[White \"Carlsen, M.\"]\n[Black \"Anand, V.\"]\n"
        "[Result \"0-1\"]\n\n1. d4 Nf6 2. c4 e6 0-1\n";
    serve(200, pgn);
    EXPECT_EQ(fetch_master_game(server_.url() + "/", "kN6d9l2i").text, pgn);
    EXPECT_EQ(seen_.target, "/game/export/kN6d9l2i?clocks=false&evals=false");
    EXPECT_EQ(seen_.user_agent, "Corvane/1.0 (Tarnwell)");
    // An id from the reply stays one path segment.
    EXPECT_TRUE(fetch_master_game(server_.url(), "../api/account?x=1#").text);
    EXPECT_EQ(seen_.target, "/game/export/..%2Fapi%2Faccount%3Fx%3D1%23?clocks=false&evals=false");
}

// An error page is no game: a reply outside 2xx is a failure, named for the
// window like no reply at all.
TEST(MasterGameExport, AnErrorStatusOrNoServerIsNone) {
    LoopbackHttpServer server;
    server.server().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("<!doctype html><title>Not found</title>", "text/html");
    });
    server.start();
    EXPECT_EQ(fetch_master_game(server.url(), "nosuchid"), (DownloadedText{std::nullopt, DownloadFailure::NotFound}));
    const std::string url = server.url();
    server.stop();
    EXPECT_EQ(fetch_master_game(url, "kN6d9l2i"), (DownloadedText{std::nullopt, DownloadFailure::NoConnection}));
}

TEST(FenAfterUciMove, PlaysLegalMovesOnly) {
    const std::string promotion = "4k3/4P3/8/8/8/8/8/4K3 w - - 0 1";
    const std::string open = "k7/4P3/8/8/8/8/8/4K3 w - - 0 1";
    const std::string castling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    const struct {
        std::string fen;
        const char* uci;
        std::optional<std::string> after;
    } cases[] = {
        {kStartFen, "e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {kStartFen, "g1f3", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1"},
        {kStartFen, "e2e5", std::nullopt},
        {kStartFen, "e2e", std::nullopt},
        {kStartFen, "i2i4", std::nullopt},
        {"not a fen", "e2e4", std::nullopt},
        {promotion, "e7d8q", std::nullopt},
        {promotion, "e7e8q", std::nullopt},  // the king stands in the way
        {open, "e7e8q", "k3Q3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {open, "e7e8n", "k3N3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {open, "e7e8x", std::nullopt},
        {open, "e7e8", std::nullopt},
        {open, "e7e8qq", std::nullopt},
        {castling, "e1g1", "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1"},
        {castling, "e1h1", std::nullopt},
        {kStartFen, "e2e4x", std::nullopt},  // a fifth letter that names no piece is no UCI move
    };
    for (const auto& c : cases) EXPECT_EQ(fen_after_uci_move(c.fen, c.uci), c.after) << c.fen << " " << c.uci;
}

// Every position is answered with its legal first moves in a fixed order
// (up to four), as a masters explorer would list them.
LichessBookResponse reply_for(const std::string& fen) {
    LichessBookResponse reply;
    reply.white = 10;
    for (const char* uci : {"e2e4", "d2d4", "g1f3", "c2c4", "e7e5", "d7d5", "g8f6", "c7c5", "b1c3", "b8c6"}) {
        if (reply.moves.size() == 4 || !fen_after_uci_move(fen, uci)) continue;
        reply.moves.push_back({uci, "x", 10, 5, 3, std::nullopt});
    }
    return reply;
}

// Runs a walk to its end, answering each request from `answer` (none: the
// request fails) and adding each reply to the cache as the update step does.
std::vector<std::string> walk_all(ExplorerCache& cache,
                                  const std::function<std::optional<LichessBookResponse>(const std::string&)>& answer) {
    std::vector<std::string> asked;
    MastersBookWalk walk = start_masters_book_walk(1, kStartFen);
    while (auto fen = advance_masters_book_walk(walk, cache)) {
        asked.push_back(*fen);
        auto reply = answer(*fen);
        if (reply) cache.insert_or_assign(*fen, *reply);
        masters_book_walk_answered(walk, reply ? &*reply : nullptr);
    }
    return asked;
}

TEST(MastersBookWalk, VisitsThreeMovesThreePliesDeepBreadthFirst) {
    ExplorerCache cache;
    const auto asked = walk_all(cache, reply_for);
    ASSERT_EQ(asked.size(), 40u);
    EXPECT_EQ(asked[0], kStartFen);
    EXPECT_EQ(asked[1], *fen_after_uci_move(kStartFen, "e2e4"));
    EXPECT_EQ(asked[3], *fen_after_uci_move(kStartFen, "g1f3"));
    // The depth-3 positions come last and are requested, their children not.
    const std::string e4 = *fen_after_uci_move(kStartFen, "e2e4");
    const std::string e4e5 = *fen_after_uci_move(e4, "e7e5");
    EXPECT_EQ(asked[4], e4e5);
    EXPECT_EQ(asked[13], *fen_after_uci_move(e4e5, "d2d4"));
    EXPECT_EQ(cache.size(), 40u);
}

TEST(MastersBookWalk, ExpandsCachedPositionsWithoutAskingAndEndsOnAFailedStart) {
    LichessBookResponse known;
    known.moves = {{"e2e4", "e4", 1, 0, 0, std::nullopt}};
    ExplorerCache cache{{kStartFen, known}};
    // One child from the cached single move, then 3 + 9 below it.
    const auto asked = walk_all(cache, reply_for);
    EXPECT_EQ(asked.size(), 13u);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string(kStartFen)), 0);
    EXPECT_EQ(cache.at(kStartFen), known) << "the walk keeps what the cache held";

    ExplorerCache empty;
    EXPECT_EQ(walk_all(empty, [](const std::string&) { return std::nullopt; }).size(), 1u);
    EXPECT_TRUE(empty.empty());
}

TEST(MastersBookWork, AsksAfterThePauseAndAnswersWithItsWalk) {
    testing::TempHome home;
    LoopbackHttpServer server;
    std::atomic<int> requests{0};
    server.server().Get("/masters", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(kStartReplyJson, "application/json");
    });
    server.start();
    auto channel = make_channel<Message>(4);
    const std::atomic<bool> running{false};
    run_work(work::BuildMastersBook{server.url(), kStartFen, 7}, channel.sender, running);
    EXPECT_EQ(channel.receiver.try_receive(), Message(msg::MastersBookReply{7, kStartFen, start_reply()}));

    // Asked to stop (the program is closing): no request, no answer, at once.
    const std::atomic<bool> stopped{true};
    run_work(work::BuildMastersBook{server.url(), kStartFen, 8}, channel.sender, stopped);
    EXPECT_EQ(channel.receiver.try_receive(), std::nullopt);
    EXPECT_EQ(requests.load(), 1);
}

TEST(ExplorerWork, QueryAnswersWithItsFenAndTheCacheWriteReachesTheDataFolder) {
    testing::TempHome home;
    LoopbackHttpServer server;
    server.server().Get("/masters", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kStartReplyJson, "application/json");
    });
    server.start();
    auto channel = make_channel<Message>(4);
    const std::atomic<bool> stop{false};
    run_work(work::QueryExplorer{server.url(), kStartFen}, channel.sender, stop);
    EXPECT_EQ(channel.receiver.try_receive(), Message(msg::ExplorerLoaded{kStartFen, start_reply()}));
    const std::string url = server.url();
    server.stop();
    run_work(work::QueryExplorer{url, kStartFen}, channel.sender, stop);
    EXPECT_EQ(channel.receiver.try_receive(),
              Message(msg::ExplorerLoaded{kStartFen, std::nullopt, {ExplorerProblem::NoConnection}}));

    // What start-up reads is what the update step's write left.
    ExplorerCacheWriter writer(explorer_cache_path());
    writer.add(kStartFen, start_reply());
    EXPECT_EQ(write_explorer_cache_file(writer).failure, std::nullopt);
    EXPECT_EQ(load_explorer_cache(explorer_cache_path()).cache, (ExplorerCache{{kStartFen, start_reply()}}));
}

}  // namespace
}  // namespace corvane
