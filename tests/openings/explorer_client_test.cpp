#include "base/channel.h"
#include "io/openings/masters_explorer_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "effects/work.h"
#include "io/openings/explorer_cache_file.h"
#include "net/http_client.h"
#include "openings/explorer_reply.h"
#include "openings/fen_after_uci_move.h"
#include "openings/masters_book_builder.h"
#include "support/loopback_http_server.h"
#include "support/temp_home.h"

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
    EXPECT_EQ(channel.receiver.try_receive(), Message(msg::ExplorerLoaded{kStartFen, std::nullopt}));

    // What start-up reads is what the update step's write left.
    ExplorerCacheWriter writer(explorer_cache_path());
    writer.add(kStartFen, start_reply());
    EXPECT_EQ(write_explorer_cache_file(writer), std::nullopt);
    EXPECT_EQ(load_explorer_cache(explorer_cache_path()).cache, (ExplorerCache{{kStartFen, start_reply()}}));
}

}  // namespace
}  // namespace corvane
