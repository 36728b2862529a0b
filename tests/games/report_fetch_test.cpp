/*
 * Tests the two game-report downloads against a local HTTP server. Each handler logs what it
 * received through Recorder, so the tests can check both sides: what the fetchers asked for (path,
 * query, headers, encoding of the player name) and the report built from the PGN that came back.
 * Lichess takes one request per player. Chess.com walks back through monthly archives, so those
 * tests pass a fixed "now" to make the list of months predictable. Error statuses, bytes that are
 * not text, bodies over report_body_cap and cut-short bodies must all give no report.
 */
#include <gtest/gtest.h>

#include "io/games/report_fetch.h"

#include <fmt/format.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "support/loopback_http_server.h"
#include "support/raw_http_server.h"

namespace corvane {
namespace {

using namespace std::chrono;

// A game as Chess.com's monthly archive writes it.
std::string chesscom_report_game(const char* white, const char* black, const char* result, const char* date) {
    // Doubled braces print literal braces, which builds the clock comments. The arguments fill the
    // fields in order: date, white, black, result, then white again for the Termination tag and
    // result again as the token that ends the movetext.
    return fmt::format(
        "[Event \"Live Chess\"]\n[Site \"Chess.com\"]\n[Date \"{}\"]\n[Round \"-\"]\n[White \"{}\"]\n"
        "[Black \"{}\"]\n[Result \"{}\"]\n[ECO \"C50\"]\n"
        "[ECOUrl \"https://www.chess.com/openings/Italian-Game-Two-Knights-Defense\"]\n[WhiteElo \"1412\"]\n"
        "[BlackElo \"1398\"]\n[TimeControl \"600\"]\n[Termination \"{} won by resignation\"]\n\n"
        "1. e4 {{[%clk 0:09:58.1]}} 1... e5 {{[%clk 0:09:57.3]}} 2. Nf3 {{[%clk 0:09:55]}} 2... Nc6 "
        "{{[%clk 0:09:54.2]}} 3. Bc4 {{[%clk 0:09:50.9]}} 3... Nf6 {{[%clk 0:09:49]}} {}\n\n",
        date, white, black, result, white, result);
}

// Two games: a 180+2 win for White and a 600+0 draw. The first test expects them to count as 2
// games, 1 White win, 1 draw, 1 blitz win and 1 rapid draw.
const char* const kLichessGames =
    "[Event \"Rated Blitz game\"]\n[Site \"https://lichess.org/q7ZvsdUF\"]\n[Date \"2024.05.03\"]\n"
    "[White \"Magnus_fan\"]\n[Black \"Rook_lift\"]\n[Result \"1-0\"]\n[UTCDate \"2024.05.03\"]\n"
    "[WhiteElo \"1710\"]\n[BlackElo \"1695\"]\n[TimeControl \"180+2\"]\n[ECO \"C65\"]\n"
    "[Opening \"Ruy Lopez: Berlin Defense\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O Bc5 5. Nxe5 Nxe5 6. d4 "
    "1-0\n\n\n"
    "[Event \"Rated Rapid game\"]\n[Site \"https://lichess.org/Xb1kq2Lm\"]\n[Date \"2024.05.04\"]\n"
    "[White \"Rook_lift\"]\n[Black \"Magnus_fan\"]\n[Result \"1/2-1/2\"]\n[UTCDate \"2024.05.04\"]\n"
    "[WhiteElo \"1720\"]\n[BlackElo \"1712\"]\n[TimeControl \"600+0\"]\n[ECO \"D02\"]\n"
    "[Opening \"Queen's Pawn Game: London System\"]\n\n1. d4 d5 2. Nf3 Nf6 3. Bf4 1/2-1/2\n\n\n";

// One request as the server received it, kept so the test can check it after the fetch returns.
struct Seen {
    std::string target;  // as sent, before the server decodes it
    std::string path;
    // Rebuilt from the decoded parameters by query_of; left empty when the request had none.
    std::string query;
    std::string user_agent;
    std::string accept;
};

// Records every request it answers.
class Recorder {
public:
    // Handlers run on the server's threads while the test reads from its own, so every access to
    // seen_ goes through mutex_.
    void add(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.target, request.path, request.params.empty() ? "" : query_of(request),
                         request.get_header_value("User-Agent"), request.get_header_value("Accept")});
    }
    // Returns a copy taken under the lock, so callers can iterate without holding it.
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& s : seen()) out.push_back(s.path);
        return out;
    }

private:
    // httplib keeps params in a std::multimap, so the pairs come out sorted by key. The expected
    // "max=500&opening=true" therefore does not depend on the order the fetcher sent them. Values
    // are already decoded at this point.
    static std::string query_of(const httplib::Request& request) {
        std::string out;
        for (const auto& [key, value] : request.params) out += (out.empty() ? "" : "&") + key + "=" + value;
        return out;
    }
    // Mutable so that the const readers can still lock it.
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

// An empty name table, so openings can only be named from what the games themselves carry.
const ReportOpeningNames kNoOpeningNames;

TEST(ReportFetch, LichessAsksForTheExportOfTheEncodedNameAndAnalysesIt) {
    testing::LoopbackHttpServer server;
    Recorder recorder;
    // The pattern accepts any name after the prefix, including the encoded one sent later in this
    // test.
    server.server().Get(R"(/api/games/user/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        recorder.add(request);
        response.set_content(kLichessGames, "application/x-chess-pgn");
    });
    server.start();

    const auto report = report_fetch_lichess(server.url(), "Magnus_fan", kNoOpeningNames);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->source, "Lichess");
    EXPECT_EQ(report->games, 2u);
    EXPECT_EQ(report->white_wins, 1u);
    EXPECT_EQ(report->draws, 1u);
    EXPECT_EQ(report->blitz_wins, 1u);
    EXPECT_EQ(report->rapid_draws, 1u);

    // A name that is not one path segment reaches the server as one.
    (void)report_fetch_lichess(server.url(), "a b/../c?d", kNoOpeningNames);
    const auto seen = recorder.seen();
    ASSERT_EQ(seen.size(), 2u);
    // The path is the server's decoded form. The raw form is checked on seen[1].target.
    EXPECT_EQ(seen[0].path, "/api/games/user/Magnus_fan");
    EXPECT_EQ(seen[0].query, "max=500&opening=true");
    EXPECT_EQ(seen[0].user_agent, "Corvane");
    EXPECT_EQ(seen[0].accept, "application/x-chess-pgn");
    // Space, slash and question mark are percent-encoded; the dots stay literal. Because the
    // slashes are encoded, "a b/../c?d" arrives as a single segment with no ".." step and no query
    // of its own, and the real query still follows it.
    EXPECT_EQ(seen[1].target, "/api/games/user/a%20b%2F..%2Fc%3Fd?max=500&opening=true");
}

TEST(ReportFetch, AFailedLichessReplyGivesNoReport) {
    const struct {
        const char* name;
        int status;
        std::string body;
    } cases[] = {
        {"not found", 404, kLichessGames},
        {"server error", 500, kLichessGames},
        {"not text", 200, std::string(kLichessGames) + "\xff\xfe"},
        {"over the cap", 200, std::string(report_body_cap + 1, 'x')},
    };
    // Each case gets a fresh server so its handler captures only that case.
    for (const auto& c : cases) {
        testing::LoopbackHttpServer server;
        server.server().Get(R"(/api/games/user/.*)", [&](const httplib::Request&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "application/x-chess-pgn");
        });
        server.start();
        EXPECT_FALSE(report_fetch_lichess(server.url(), "Magnus_fan", kNoOpeningNames).has_value()) << c.name;
    }
    // A reply cut short: fewer bytes than announced.
    testing::RawHttpServer cut(
        "HTTP/1.1 200 OK\r\nContent-Type: application/x-chess-pgn\r\nContent-Length: 5000\r\n\r\n" +
        std::string(kLichessGames));
    // RawHttpServer sends its bytes verbatim, so the announced 5000 bytes never arrive. The fetch
    // must fail rather than analyse the partial games.
    EXPECT_FALSE(report_fetch_lichess(cut.url(""), "Magnus_fan", kNoOpeningNames).has_value()) << "cut short";
}

TEST(ReportFetch, ChessComAsksTwelveCalendarMonthsBackAndSkipsFailedOnes) {
    testing::LoopbackHttpServer server;
    Recorder recorder;
    server.server().Get(R"(/pub/player/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        recorder.add(request);
        // February answers 404, January answers an empty body, December and March each answer one
        // game, and every other month gets a reply with no content.
        if (request.path.find("/2024/02/") != std::string::npos) {
            response.status = 404;
            response.set_content(R"({"code":0,"message":"Date cannot be set in the future"})", "application/json");
        } else if (request.path.find("/2024/01/") != std::string::npos) {
            response.set_content("", "application/x-chess-pgn");
        } else if (request.path.find("/2023/12/") != std::string::npos) {
            response.set_content(chesscom_report_game("hikaru_fan", "pawnstorm", "0-1", "2023.12.30"),
                                 "application/x-chess-pgn");
        } else if (request.path.find("/2024/03/") != std::string::npos) {
            response.set_content(chesscom_report_game("hikaru_fan", "pawnstorm", "1-0", "2024.03.02"),
                                 "application/x-chess-pgn");
        }
    });
    server.start();

    // The 31st: thirty days back would land in March again.
    const auto now = sys_days{2024y / March / 31} + 22h;
    // The archives are joined newest month first, each followed by "\n". The 404 and empty months
    // add nothing at all, not even the newline, so only March then December appear below.
    const std::string text = fetch_chesscom_games(server.url(), "Hikaru_Fan", now);
    EXPECT_EQ(text, chesscom_report_game("hikaru_fan", "pawnstorm", "1-0", "2024.03.02") + "\n" +
                        chesscom_report_game("hikaru_fan", "pawnstorm", "0-1", "2023.12.30") + "\n");
    // Twelve calendar months, counted back from and including the current month, so the list ends
    // at April of the previous year.
    const std::vector<std::string> months = {"2024/03", "2024/02", "2024/01", "2023/12", "2023/11", "2023/10",
                                             "2023/09", "2023/08", "2023/07", "2023/06", "2023/05", "2023/04"};
    std::vector<std::string> expected;
    // The name goes into the path with its case as typed.
    for (const auto& month : months) expected.push_back("/pub/player/Hikaru_Fan/games/" + month + "/pgn");
    EXPECT_EQ(recorder.paths(), expected);
    EXPECT_EQ(recorder.seen().front().user_agent, "Corvane");

    // A win in March as White (1-0) and a loss in December as White (0-1) give one White win and
    // one White loss.
    const auto report = report_fetch_chesscom(server.url(), "hikaru_fan", now, kNoOpeningNames);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->source, "Chess.com");
    EXPECT_EQ(report->white_wins, 1u);
    EXPECT_EQ(report->white_losses, 1u);
    // One win out of two games gives 50%. Without a name table, the name can only come from the
    // ECOUrl tag, the one place in these games that carries it.
    EXPECT_EQ(report->best_opening, "Italian Game Two Knights Defense (50% Win)");
    // The period starts at the earliest game date, December's, even though March was fetched
    // first.
    EXPECT_EQ(report->period_start, "2023.12.30");
}

TEST(ReportFetch, ChessComStopsOnceFiveHundredGamesArrived) {
    const struct {
        const char* name;
        // Games served for every month.
        int per_month;
        // Archive requests expected before the fetch stops.
        std::size_t requests;
    } cases[] = {
        {"300 a month", 300, 2},
        {"250 a month", 250, 2},
        {"499 then one more month", 499, 2},
        {"40 a month: all twelve", 40, 12},
    };
    for (const auto& c : cases) {
        std::string month_text;
        for (int i = 0; i < c.per_month; ++i)
            month_text += chesscom_report_game("hikaru_fan", "pawnstorm", i % 2 ? "1-0" : "0-1", "2024.05.02");
        testing::LoopbackHttpServer server;
        Recorder recorder;
        server.server().Get(R"(/pub/player/.*)", [&](const httplib::Request& request, httplib::Response& response) {
            recorder.add(request);
            response.set_content(month_text, "application/x-chess-pgn");
        });
        server.start();
        const auto now = sys_days{2024y / May / 20};
        (void)fetch_chesscom_games(server.url(), "hikaru_fan", now);
        EXPECT_EQ(recorder.seen().size(), c.requests) << c.name;
    }
}

// Every month failing leaves nothing to analyse, so no report is produced rather than an empty
// one.
TEST(ReportFetch, ChessComWithoutAnyMonthGivesNoReport) {
    testing::LoopbackHttpServer server;
    server.server().Get(R"(/pub/player/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content(R"({"code":0,"message":"User \"nobody\" not found."})", "application/json");
    });
    server.start();
    EXPECT_FALSE(report_fetch_chesscom(server.url(), "nobody", system_clock::now(), kNoOpeningNames).has_value());
}

}  // namespace
}  // namespace corvane
