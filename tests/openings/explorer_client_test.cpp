#include "base/channel.h"
#include "openings/masters_explorer_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "openings/explorer_cache_file.h"
#include "openings/explorer_reply.h"
#include "openings/fen_after_uci_move.h"
#include "openings/masters_book_builder.h"
#include "support/loopback_http_server.h"
#include "support/temp_home.h"
#include "update/work.h"

namespace corvane {
namespace {

using testing::kStartFen;
using testing::kStartReplyJson;
using testing::LoopbackHttpServer;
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
        failure_ = std::get<ExplorerFailure>(result).reason;
        return std::nullopt;
    }

    LoopbackHttpServer server_;
    Seen seen_;
    std::string failure_;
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

TEST(ExplorerFenQuery, EscapesEverythingOutsideTheFenAlphabet) {
    EXPECT_EQ(explorer_fen_query("8/8/8/8/8/8/8/K1k5 w - - 0 1"),
              "8%2F8%2F8%2F8%2F8%2F8%2F8%2FK1k5%20w%20-%20-%200%201");
    EXPECT_EQ(explorer_fen_query("a&b=c#d?e+f%g\n"), "a%26b%3Dc%23d%3Fe%2Bf%25g%0A");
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
        EXPECT_EQ(failure_.find("lip_abc"), std::string::npos) << "the token never shows in a failure";
    }
    EXPECT_TRUE(fetch(kStartFen, "lip_abc"));
    EXPECT_EQ(seen_.authorization, "Bearer lip_abc");
}

TEST_F(ExplorerClient, FailuresByStatusAndBody) {
    const struct {
        int status;
        const char* body;
        const char* reason;
    } cases[] = {
        {401, R"({"error":"No such token"})", "Authentication failed: API Token invalid hai. Check settings."},
        {429, "", "Lichess API error: 429 Too Many Requests"},
        {503, "", "Lichess API error: 503 Service Unavailable"},
        {200, "<html>maintenance</html>", "parse error"},
        {200, R"({"moves":[{"uci":"e2e4"}]})", "missing field `san`"},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server;
        server.server().Get("/masters", [&](const httplib::Request&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "application/json");
        });
        server.start();
        auto result = fetch_masters_explorer(server.url(), kStartFen, "");
        ASSERT_TRUE(std::holds_alternative<ExplorerFailure>(result)) << c.status;
        EXPECT_NE(std::get<ExplorerFailure>(result).reason.find(c.reason), std::string::npos)
            << std::get<ExplorerFailure>(result).reason;
    }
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
    EXPECT_TRUE(std::holds_alternative<ExplorerFailure>(fetch_masters_explorer(url, kStartFen, "")));
    EXPECT_TRUE(std::holds_alternative<ExplorerFailure>(fetch_masters_explorer("http://example.com", kStartFen, "")));
}

TEST_F(ExplorerClient, MasterGameExportPathUserAgentAndAnyStatusBody) {
    const std::string pgn =
        "[Event \"London Chess Classic\"]\n[White \"Carlsen, M.\"]\n[Black \"Anand, V.\"]\n"
        "[Result \"0-1\"]\n\n1. d4 Nf6 2. c4 e6 0-1\n";
    serve(200, pgn);
    EXPECT_EQ(fetch_master_game(server_.url() + "/", "kN6d9l2i"), pgn);
    EXPECT_EQ(seen_.target, "/game/export/kN6d9l2i?clocks=false&evals=false");
    EXPECT_EQ(seen_.user_agent, "Corvane/1.0 (Tarnwell)");
    // An id from the reply stays one path segment.
    EXPECT_TRUE(fetch_master_game(server_.url(), "../api/account?x=1#"));
    EXPECT_EQ(seen_.target, "/game/export/..%2Fapi%2Faccount%3Fx%3D1%23?clocks=false&evals=false");
}

// An error page is no game: a reply outside 2xx is a failure like no reply.
TEST(MasterGameExport, AnErrorStatusOrNoServerIsNone) {
    LoopbackHttpServer server;
    server.server().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("<!doctype html><title>Not found</title>", "text/html");
    });
    server.start();
    EXPECT_EQ(fetch_master_game(server.url(), "nosuchid"), std::nullopt);
    const std::string url = server.url();
    server.stop();
    EXPECT_EQ(fetch_master_game(url, "kN6d9l2i"), std::nullopt);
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
        {kStartFen, "e2e4x", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(fen_after_uci_move(c.fen, c.uci), c.after) << c.fen << " " << c.uci;
}

// A masters explorer that knows a few positions and counts what it is asked.
class BookServer {
public:
    explicit BookServer(int failing_status = 0) {
        server_.server().Get("/masters",
                             [this, failing_status](const httplib::Request& request, httplib::Response& response) {
                                 const std::string fen = request.get_param_value("fen");
                                 {
                                     std::lock_guard lock(mutex_);
                                     asked_.push_back(fen);
                                 }
                                 if (failing_status) {
                                     response.status = failing_status;
                                     return;
                                 }
                                 response.set_content(reply_for(fen), "application/json");
                             });
        server_.start();
    }
    [[nodiscard]] std::string url() const { return server_.url(); }
    [[nodiscard]] std::vector<std::string> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    // Every position is answered with its legal first moves in a fixed
    // order: e2e4-like pawn moves are found by trying a fixed list.
    static std::string reply_for(const std::string& fen) {
        std::string moves;
        int found = 0;
        for (const char* uci : {"e2e4", "d2d4", "g1f3", "c2c4", "e7e5", "d7d5", "g8f6", "c7c5", "b1c3", "b8c6"}) {
            if (found == 4 || !fen_after_uci_move(fen, uci)) continue;
            if (found++) moves += ',';
            moves += std::string(R"({"uci":")") + uci + R"(","san":"x","white":10,"draws":5,"black":3})";
        }
        return R"({"white":10,"draws":5,"black":3,"moves":[)" + moves + "]}";
    }

    LoopbackHttpServer server_;
    std::mutex mutex_;
    std::vector<std::string> asked_;
};

MastersBookSettings book_settings(const std::string& url, const std::filesystem::path& file) {
    return {url, [] { return std::string(); }, file, std::chrono::milliseconds(0)};
}

TEST(MastersBookBuilder, WalksThreeMovesThreePliesDeepAndStoresEveryReply) {
    testing::TempHome home;
    const auto file = home.work() / "megadatabase.json";
    BookServer server;
    std::atomic<bool> stop{false};
    EXPECT_EQ(build_masters_book(book_settings(server.url(), file), kStartFen, stop), 40u);

    const auto asked = server.asked();
    ASSERT_EQ(asked.size(), 40u);
    EXPECT_EQ(asked[0], kStartFen);
    EXPECT_EQ(asked[1], *fen_after_uci_move(kStartFen, "e2e4"));
    EXPECT_EQ(asked[3], *fen_after_uci_move(kStartFen, "g1f3"));
    // Breadth first: the depth-3 positions come last and are requested, their children not.
    const std::string e4 = *fen_after_uci_move(kStartFen, "e2e4");
    const std::string e4e5 = *fen_after_uci_move(e4, "e7e5");
    EXPECT_EQ(asked[4], e4e5);
    EXPECT_EQ(asked[13], *fen_after_uci_move(e4e5, "d2d4"));
    EXPECT_EQ(read_explorer_cache(file).size(), 40u);
}

TEST(MastersBookBuilder, ExpandsACachedStartWithoutAskingForIt) {
    testing::TempHome home;
    const auto file = home.work() / "megadatabase.json";
    LichessBookResponse known;
    known.moves = {{"e2e4", "e4", 1, 0, 0, std::nullopt}};
    ASSERT_EQ(write_explorer_cache({{kStartFen, known}}, file), std::nullopt);
    BookServer server;
    std::atomic<bool> stop{false};
    // One child from the file's single move, then 3 + 9 below it.
    EXPECT_EQ(build_masters_book(book_settings(server.url(), file), kStartFen, stop), 13u);
    const auto asked = server.asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string(kStartFen)), 0);
    const ExplorerCache stored = read_explorer_cache(file);
    EXPECT_EQ(stored.size(), 14u);
    EXPECT_EQ(stored.at(kStartFen), known) << "the builder keeps what the file held";
}

TEST(MastersBookBuilder, AFailedFirstRequestEndsTheWalk) {
    testing::TempHome home;
    const auto file = home.work() / "megadatabase.json";
    BookServer server(503);
    std::atomic<bool> stop{false};
    EXPECT_EQ(build_masters_book(book_settings(server.url(), file), kStartFen, stop), 1u);
    EXPECT_EQ(server.asked().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(MastersBookBuilder, StopsDuringThePauseBeforeARequest) {
    testing::TempHome home;
    std::atomic<bool> stop{false};
    // Nothing listens on the discard port: a request would be counted and fail.
    auto settings = book_settings("http://127.0.0.1:9", home.work() / "megadatabase.json");
    settings.pause = std::chrono::hours(1);
    std::size_t sent = 99;
    std::thread builder([&] { sent = build_masters_book(settings, kStartFen, stop); });
    stop = true;
    builder.join();  // returns at once instead of after an hour
    EXPECT_EQ(sent, 0u);
}

TEST(MastersBookBuilder, ReadsTheTokenBeforeEveryRequest) {
    testing::TempHome home;
    LoopbackHttpServer server;
    std::mutex mutex;
    std::vector<std::string> tokens;
    server.server().Get("/masters", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        tokens.push_back(request.get_header_value("Authorization"));
        response.set_content(R"({"moves":[{"uci":"e2e4","san":"e4","white":1}]})", "application/json");
    });
    server.start();
    int reads = 0;
    MastersBookSettings settings{server.url(), [&reads] { return "tok" + std::to_string(++reads); },
                                 home.work() / "megadatabase.json", std::chrono::milliseconds(0)};
    std::atomic<bool> stop{false};
    EXPECT_EQ(build_masters_book(settings, kStartFen, stop), 2u);  // e4 has no e2e4 of its own
    EXPECT_EQ(tokens, (std::vector<std::string>{"Bearer tok1", "Bearer tok2"}));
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
    EXPECT_EQ(channel.receiver.try_receive(), Message(msg::ExplorerLoaded{kStartFen, std::nullopt}));

    // What start-up reads is what the update step's write left.
    const ExplorerCache cache{{kStartFen, start_reply()}};
    EXPECT_EQ(write_explorer_cache_file(effect::WriteExplorerCache{cache}), std::nullopt);
    EXPECT_EQ(read_explorer_cache(), cache);
}

}  // namespace
}  // namespace corvane
