// The Lichess and Chess.com fetchers against a loopback server: what they
// ask for, which games they keep, and the files they leave in the data folder.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "io/games/game_fetchers.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "games/pgn_file.h"
#include "io/games/pgn_file_reader.h"
#include "io/text/text_file.h"
#include "net/http_client.h"
#include "settings/tessaroll_config.h"
#include "support/files.h"
#include "support/loopback_http_server.h"
#include "support/temp_home.h"
#include "text/scramble.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackHttpServer;
using Json = nlohmann::json;

// The scramble key every Chess.com store and read below uses.
const std::string kKey{kDefaultScrambleKey};

// Two games exactly as a Lichess export sends them, compared byte for byte with what gets stored.
const std::string kLichessExport =
    "[Event \"Rated Blitz game\"]\n[Site \"https://lichess.org/q7ZvsdUF\"]\n[White \"kestrel\"]\n"
    "[Black \"fennrow\"]\n[Result \"0-1\"]\n\n1. e4 e5 2. Bc4 Nc6 3. Qh5 g6 4. Qf3 Nf6 5. Qb3 Qe7 0-1\n\n\n"
    "[Event \"Rated Rapid game\"]\n[Site \"https://lichess.org/pR2m0KcX\"]\n[White \"Oriel\"]\n"
    "[Black \"fennrow\"]\n[Result \"1/2-1/2\"]\n\n1. d4 d5 2. c4 e6 3. Nc3 Nf6 1/2-1/2\n\n\n";

// A Chess.com game as the archive lists it; `id` keeps games apart.
Json chesscom_game(int id, const std::string& white, const std::string& black, bool with_pgn = true) {
    // Ratings and results are the same in every game; only the id, the two names and whether a PGN
    // is present vary.
    Json game = {{"url", "https://www.chess.com/game/live/" + std::to_string(id)},
                 {"time_control", "600"},
                 {"rated", true},
                 {"white", {{"rating", 1412}, {"result", "win"}, {"username", white}}},
                 {"black", {{"rating", 1388}, {"result", "resigned"}, {"username", black}}}};
    // The `with_pgn` false case leaves out the pgn key, which the walk must not count as a game.
    if (with_pgn)
        game["pgn"] = "[Event \"Live Chess\"]\n[Site \"Chess.com\"]\n[Link \"" + std::to_string(id) + "\"]\n[White \"" +
                      white + "\"]\n[Black \"" + black + "\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0";
    return game;
}

// The PGN a kept game should contribute: its text followed by a blank line, which is how the
// expected outputs below are joined.
std::string pgn_of(int id, const std::string& white, const std::string& black) {
    return chesscom_game(id, white, black)["pgn"].get<std::string>() + "\n\n";
}

// Serves an archive list and monthly archives; records every request target.
class ScriptedService {
public:
    // Registers one handler for every GET path, recording the target and the User-Agent and Accept
    // headers under the same mutex the accessors take. A target with no scripted reply gets a 404
    // with a JSON error body.
    ScriptedService() {
        server_.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            targets_.push_back(request.target);
            agents_.push_back(request.get_header_value("User-Agent"));
            accepts_.push_back(request.get_header_value("Accept"));
            const auto found = replies_.find(request.target);
            if (found == replies_.end()) {
                response.status = 404;
                response.set_content(R"({"code":0,"message":"User not found."})", "application/json");
                return;
            }
            response.status = found->second.first;
            response.set_content(found->second.second, "application/json");
        });
        server_.start();
    }
    // A later reply for the same target replaces the earlier one, which the nesting test uses to
    // swap the archive list.
    void reply(const std::string& target, const std::string& body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[target] = {status, body};
    }
    [[nodiscard]] std::string url(const std::string& path = "") const { return server_.url(path); }
    [[nodiscard]] std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    [[nodiscard]] std::vector<std::string> agents() const {
        std::lock_guard lock(mutex_);
        return agents_;
    }
    [[nodiscard]] std::vector<std::string> accepts() const {
        std::lock_guard lock(mutex_);
        return accepts_;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> replies_;
    std::vector<std::string> targets_, agents_, accepts_;
    // Declared last, so it is destroyed before the mutex and maps its handler touches.
    LoopbackHttpServer server_;
};

// For each colour the request asks for that colour's games, and only that colour's file is
// written, holding the reply unchanged.
TEST(LichessFetch, AsksForTheColoursGamesAndStoresTheReplyAsReceived) {
    const struct {
        const char* color;
        const char* file;
        const char* other_file;
    } cases[] = {{"white", "LichessWhite.pgn", "LichessBlack.pgn"}, {"black", "LichessBlack.pgn", "LichessWhite.pgn"}};
    for (const auto& c : cases) {
        const testing::TempHome home;
        ScriptedService server;
        server.reply(std::string("/api/games/user/fennrow?max=1000&color=") + c.color, kLichessExport);

        EXPECT_EQ(fetch_lichess_games(server.url(), "fennrow", c.color, home.home()).text, kLichessExport) << c.color;
        // Exactly one request was made, with the program's User-Agent and the PGN media type in
        // Accept.
        EXPECT_EQ(server.agents(), std::vector<std::string>{"Corvane/1.0"});
        EXPECT_EQ(server.accepts(), std::vector<std::string>{"application/x-chess-pgn"});
        EXPECT_EQ(testing::read_file(home.home() / c.file), kLichessExport);
        EXPECT_FALSE(fs::exists(home.home() / c.other_file));
    }
}

TEST(LichessFetch, TheNameStaysOnePathSegmentWithItsSpaces) {
    const testing::TempHome home;
    ScriptedService server;
    // The name is percent-encoded as a single path segment, so its slash, dots, question mark and
    // equals sign cannot add segments or query parameters.
    server.reply("/api/games/user/%20%20fen%2F..%2Fx%3Fmax%3D1?max=1000&color=white", kLichessExport);
    EXPECT_EQ(fetch_lichess_games(server.url(), "  fen/../x?max=1", "white", home.home()).text, kLichessExport);
    EXPECT_EQ(server.targets(),
              std::vector<std::string>{"/api/games/user/%20%20fen%2F..%2Fx%3Fmax%3D1?max=1000&color=white"});
}

// A blank, non-PGN or error reply is a failure of a given kind, and the file stored earlier is
// kept. Here 404 maps to NotFound, 429 to ServerError, and 200 with unusable text to NoGames.
TEST(LichessFetch, BlankRepliesAndErrorPagesAreNoGamesAndLeaveTheStoredFile) {
    const struct {
        int status;
        const char* body;
        DownloadFailure failure;
    } cases[] = {{200, "", DownloadFailure::NoGames},
                 {200, " \n\t\r\n", DownloadFailure::NoGames},
                 {404, "<!DOCTYPE html><html><body>Not found</body></html>", DownloadFailure::NotFound},
                 {429, "Too many requests. Try again later.", DownloadFailure::ServerError},
                 {200, "[Event \"x\"]\n\xff\xfe 1. e4 *\n", DownloadFailure::NoGames}};
    for (const auto& c : cases) {
        const testing::TempHome home;
        ASSERT_FALSE(write_file_atomically(home.home() / "LichessWhite.pgn", kLichessExport));
        ScriptedService server;
        server.reply("/api/games/user/fennrow?max=1000&color=white", c.body, c.status);
        EXPECT_EQ(fetch_lichess_games(server.url(), "fennrow", "white", home.home()),
                  (DownloadedText{std::nullopt, c.failure}))
            << c.status;
        EXPECT_EQ(testing::read_file(home.home() / "LichessWhite.pgn"), kLichessExport);
    }

    // An address with nothing answering gives NoConnection and creates no file.
    const testing::TempHome home;
    EXPECT_EQ(fetch_lichess_games("http://127.0.0.1:1", "fennrow", "white", home.home()),
              (DownloadedText{std::nullopt, DownloadFailure::NoConnection}));
    EXPECT_FALSE(fs::exists(home.home() / "LichessWhite.pgn"));
}

TEST(ChessComFetch, WalksTheArchivesNewestFirstAndStopsAtExactly1000Games) {
    const testing::TempHome home;
    ScriptedService server;
    const std::vector<std::string> months = {"2024/01", "2024/02", "2024/03"};
    Json list = {{"archives", Json::array()}};
    std::vector<std::vector<std::string>> wanted(months.size());
    int id = 0;
    for (std::size_t m = 0; m < months.size(); ++m) {
        Json games = Json::array();
        // Of 560 games a month, 80 are played as White and 80 lack a PGN, one each per residue of
        // n % 7, leaving 400 wanted; the wanted names alternate between all-capital and all-lower
        // case.
        for (int n = 0; n < 560; ++n) {
            ++id;
            if (n % 7 == 3) {
                games.push_back(chesscom_game(id, "Marevo", "quillon"));  // played as White: not wanted
            } else if (n % 7 == 5) {
                games.push_back(chesscom_game(id, "quillon", "Marevo", false));  // no PGN: not counted
            } else {
                const std::string name = n % 2 ? "MAREVO" : "marevo";
                games.push_back(chesscom_game(id, "quillon", name));
                wanted[m].push_back(pgn_of(id, "quillon", name));
            }
        }
        // Month paths use the lower-case name while the list lives under the name as typed, so the
        // fetcher must follow the listed URLs rather than build them.
        const std::string path = "/pub/player/marevo/games/" + months[m];
        list["archives"].push_back(server.url(path));
        server.reply(path, Json{{"games", games}}.dump());
    }
    server.reply("/pub/player/Marevo/games/archives", list.dump());

    // Colour 1 asks for games played as Black.
    const auto text = fetch_chesscom_games(server.url(), "Marevo", 1, home.home(), kKey).pgn;
    ASSERT_TRUE(text);
    // 400 games a month are wanted: March and February whole, then January's first 200.
    std::string expected;
    for (const auto& pgn : wanted[2]) expected += pgn;
    for (const auto& pgn : wanted[1]) expected += pgn;
    for (std::size_t n = 0; n < 200; ++n) expected += wanted[0][n];
    EXPECT_EQ(*text, expected);
    std::size_t games = 0;
    // Counts games by their Event tag; each generated PGN has exactly one.
    for (std::size_t at = 0; (at = text->find("[Event ", at)) != std::string::npos; ++at) ++games;
    EXPECT_EQ(games, 1000u);
    // The list is oldest first, and the walk takes it from the end, stopping after January once
    // 1000 games are reached.
    EXPECT_EQ(server.targets(),
              (std::vector<std::string>{"/pub/player/Marevo/games/archives", "/pub/player/marevo/games/2024/03",
                                        "/pub/player/marevo/games/2024/02", "/pub/player/marevo/games/2024/01"}));
    for (const auto& agent : server.agents()) EXPECT_EQ(agent, "Corvane/1.0");
    // Chess.com requests do not ask for the PGN media type.
    for (const auto& accept : server.accepts()) EXPECT_NE(accept, "application/x-chess-pgn");

    // Stored scrambled, byte for byte the same length, and read back by the library loader.
    const std::string stored = testing::read_file(home.home() / "ChessComBlack.dat");
    EXPECT_EQ(stored.size(), text->size());
    EXPECT_NE(stored, *text);
    // unscramble_bytes applied to the plain text gives the stored bytes, so one call serves both
    // ways here.
    EXPECT_EQ(stored, unscramble_bytes(*text, kKey));
    // The library loader, given the key, reads the stored file back to the same 1000 games that
    // parsing the plain text gives.
    const PgnLibrary library = read_pgn_library((home.home() / "ChessComBlack.dat").string(), PgnFileRead::FirstGames, kKey);
    EXPECT_EQ(library.games.size(), 1000u);
    EXPECT_EQ(library, read_pgn_library_text(*text));
    EXPECT_FALSE(fs::exists(home.home() / "ChessComWhite.dat"));
}

// The newest month alone holds 1000 wanted games, so the older month is never requested and its
// game never appears.
TEST(ChessComFetch, AFullNewestArchiveEndsTheWalk) {
    const testing::TempHome home;
    ScriptedService server;
    Json games = Json::array();
    for (int id = 1; id <= 1000; ++id) games.push_back(chesscom_game(id, "Marevo", "quillon"));
    server.reply("/old", Json{{"games", Json::array({chesscom_game(5000, "Marevo", "x")})}}.dump());
    server.reply("/new", Json{{"games", games}}.dump());
    server.reply("/pub/player/Marevo/games/archives",
                 Json{{"archives", {server.url("/old"), server.url("/new")}}}.dump());

    const auto fetched = fetch_chesscom_games(server.url(), "Marevo", 0, home.home(), kKey);
    const auto& text = fetched.pgn;
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->ends_with(pgn_of(1000, "Marevo", "quillon")));
    // Empty notes mean neither refusal nor the month limit played a part.
    EXPECT_EQ(fetched.notes, ChessComFetchNotes{});  // the game limit, not the month limit, ended the walk
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/pub/player/Marevo/games/archives", "/new"}));
    EXPECT_TRUE(fs::exists(home.home() / "ChessComWhite.dat"));
}

// Names are compared without regard to letter case, Latin, Cyrillic and Greek alike, but an
// accented letter does not match its bare form and a leading space is not trimmed.
TEST(ChessComFetch, NamesMatchInAnyLetterCaseBeyondAscii) {
    const struct {
        const char* typed;
        const char* listed;
        bool kept;
    } cases[] = {
        {"marevo", "MaReVo", true},   {"ÉLODIE_K", "élodie_k", true}, {"борис", "БОРИС", true},
        {"Ωmega", "ωMEGA", true},     {"marevo", "marevo2", false},   {"élodie", "elodie", false},
        {" marevo", "marevo", false},
    };
    for (const auto& c : cases) {
        const testing::TempHome home;
        ScriptedService server;
        server.reply("/m", Json{{"games", {chesscom_game(1, c.listed, "quillon")}}}.dump());
        // The archive list is served at the typed name encoded as one path segment.
        server.reply("/pub/player/" + net::percent_encode_segment(c.typed) + "/games/archives",
                     Json{{"archives", {server.url("/m")}}}.dump());
        const auto text = fetch_chesscom_games(server.url(), c.typed, 0, home.home(), kKey).pgn;
        EXPECT_EQ(text.has_value(), c.kept) << c.typed << " / " << c.listed;
    }
}

// Listed entries that are not on the service's own server, are not strings, or are not URLs are
// never requested, and months that fail, are not JSON or have no games array add nothing. Only
// game 1 survives.
TEST(ChessComFetch, ArchivesThatFailOrPointElsewhereAreSkipped) {
    const testing::TempHome home;
    ScriptedService server;
    LoopbackHttpServer other;
    // A second server on another port would answer any path with a matching game; game 99 never
    // appearing shows that archive links to other servers are skipped.
    other.server().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Json{{"games", {chesscom_game(99, "Marevo", "x")}}}.dump(), "application/json");
    });
    other.start();
    server.reply("/good", Json{{"games", {chesscom_game(1, "Marevo", "quillon")}}}.dump());
    server.reply("/error", Json{{"games", {chesscom_game(2, "Marevo", "quillon")}}}.dump(), 500);
    server.reply("/not-json", "<html>Service unavailable</html>");
    server.reply("/no-games", R"({"games":"none"})");
    server.reply("/pub/player/Marevo/games/archives",
                 Json{{"archives",
                       {server.url("/good"), other.url("/foreign"), "https://api.chess.com.evil.example/x",
                        server.url("/missing"), 42, nullptr, "not a url", server.url("/error"), server.url("/not-json"),
                        server.url("/no-games")}}}
                     .dump());

    const auto fetched = fetch_chesscom_games(server.url(), "Marevo", 0, home.home(), kKey);
    EXPECT_EQ(fetched.pgn, pgn_of(1, "Marevo", "quillon"));
    EXPECT_EQ(fetched.notes, ChessComFetchNotes{});
    // The remaining months are asked for newest first, the failing ones included; none of these
    // failures shows up in the notes.
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/pub/player/Marevo/games/archives", "/no-games", "/not-json",
                                                          "/error", "/missing", "/good"}));
}

// `levels` arrays, one inside the other, as JSON text.
std::string nested_arrays(int levels) {
    // For example, 3 gives "[[[]]]".
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// Replies nested deeper than 16 levels are refused before they are built (an 8 MB archive of "[" once cost
// 650 MB); 16 levels still read, and brackets inside strings are text, not nesting.
TEST(ChessComFetch, RepliesNestedTooDeeplyAreRefused) {
    // Twenty open brackets and an escaped quote inside a string value; these must not count as
    // nesting.
    const std::string brackets_in_text = R"(,"note":"[[[[[[[[[[[[[[[[[[[[ \" [[[[")";
    for (const int levels : {16, 17}) {
        const testing::TempHome home;
        ScriptedService server;
        // The outer object is one level, so levels - 1 arrays under it give `levels` in all: 16
        // reads and 17 is refused. This text also supplies the closing brace.
        const std::string deep = R"(,"x":)" + nested_arrays(levels - 1) + "}";  // in the outer object
        std::string month = Json{{"games", {chesscom_game(1, "Marevo", "quillon")}}}.dump();
        // Drops the closing brace so more members can be appended inside the object.
        month.pop_back();
        server.reply("/deep", month + brackets_in_text + deep);
        server.reply("/plain", Json{{"games", {chesscom_game(2, "Marevo", "quillon")}}}.dump());
        std::string list = Json{{"archives", {server.url("/plain"), server.url("/deep")}}}.dump();
        list.pop_back();
        server.reply("/pub/player/Marevo/games/archives", list + brackets_in_text + "}");
        const auto fetched = fetch_chesscom_games(server.url(), "Marevo", 0, home.home(), kKey);
        // At 16 both months read, the deep one first as it is listed last and so newest; at 17
        // only the plain month's game comes back.
        EXPECT_EQ(fetched.pgn, levels == 16 ? pgn_of(1, "Marevo", "quillon") + pgn_of(2, "Marevo", "quillon")
                                            : pgn_of(2, "Marevo", "quillon"))
            << levels;
        // A refused month is counted, while brackets inside the list's string leave the list
        // accepted.
        EXPECT_EQ(fetched.notes.months_too_deep, levels == 16 ? 0u : 1u) << levels;
        EXPECT_FALSE(fetched.notes.list_too_deep) << levels;

        // Now the list itself is nested `levels` deep: at 17 the whole fetch finds no games and
        // the list note is set.
        server.reply("/pub/player/Marevo/games/archives", list + deep);
        const auto from_deep_list = fetch_chesscom_games(server.url(), "Marevo", 0, home.home(), kKey);
        EXPECT_EQ(from_deep_list.pgn.has_value(), levels == 16) << levels;
        EXPECT_EQ(from_deep_list.notes.list_too_deep, levels != 16) << levels;
    }
}

// A list of thousands of months is walked only over its newest 60; a fetch stays a few dozen requests.
TEST(ChessComFetch, AtMostSixtyArchivesAreAskedFor) {
    const testing::TempHome home;
    ScriptedService server;
    Json archives = Json::array();
    for (int month = 0; month < 5000; ++month) {
        const std::string path = "/m" + std::to_string(month);
        archives.push_back(server.url(path));
        // Only the newest 100 months have replies; the walk should need just 60 of them.
        if (month >= 4900) server.reply(path, Json{{"games", {chesscom_game(month, "Marevo", "quillon")}}}.dump());
    }
    server.reply("/pub/player/Marevo/games/archives", Json{{"archives", archives}}.dump());
    const auto fetched = fetch_chesscom_games(server.url(), "Marevo", 0, home.home(), kKey);
    std::string expected;
    std::vector<std::string> targets{"/pub/player/Marevo/games/archives"};
    // Expected walk: months 4999 down to 4940, newest first, each adding its one game.
    for (int month = 4999; month >= 4940; --month) {
        expected += pgn_of(month, "Marevo", "quillon");
        targets.push_back("/m" + std::to_string(month));
    }
    EXPECT_EQ(fetched.pgn, expected);
    EXPECT_EQ(server.targets(), targets);
    EXPECT_EQ(fetched.notes.months_listed, 5000u);
    // 5000 listed minus the 60 read leaves 4940 out.
    EXPECT_EQ(fetched.notes.months_left_out, 4940u);
}

// The text without the directional isolation marks the translations put around values.
std::string plain(std::string text) {
    // Searches again from the start after each erase, so every occurrence of both marks is
    // removed.
    for (const std::string_view mark : {"\xE2\x81\xA8", "\xE2\x81\xA9"})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, mark.size());
    return text;
}

// What the form says after a fetch: a refused reply or months left unread are named, whether games came or not,
// in the language of the window.
TEST(ChessComFetch, TheFormSaysWhyGamesAreMissing) {
    const std::string deep_month = R"({"games":[],"x":)" + nested_arrays(20) + "}";
    // `count` months, oldest first; those from `games_from` to before `games_to` hold one of the user's games.
    const auto months = [](ScriptedService& server, int count, int games_from, int games_to) {
        Json archives = Json::array();
        for (int month = 0; month < count; ++month) {
            const std::string path = "/m" + std::to_string(month);
            archives.push_back(server.url(path));
            Json games = Json::array();
            if (month >= games_from && month < games_to) games.push_back(chesscom_game(month, "Marevo", "quillon"));
            server.reply(path, Json{{"games", games}}.dump());
        }
        server.reply("/pub/player/Marevo/games/archives", Json{{"archives", archives}}.dump());
    };
    // Each case scripts the server, says whether games should load, and gives the status the form
    // must then show.
    const struct {
        const char* name;
        std::function<void(ScriptedService&)> serve;
        Language language;
        bool loaded;
        std::string status;
    } cases[] = {
        {"one month of games", [&](ScriptedService& s) { months(s, 1, 0, 1); }, Language::English, true,
         "Chess.com games loaded!"},
        {"an archive list nested too deeply",
         [&](ScriptedService& s) {
             s.reply("/pub/player/Marevo/games/archives", R"({"archives":[],"x":)" + nested_arrays(20) + "}");
         },
         Language::English, false,
         "Failed to fetch Chess.com games. The list of monthly archives was refused: it is nested far deeper than "
         "any Chess.com reply."},
        {"the only month nested too deeply",
         [&](ScriptedService& s) {
             s.reply("/deep", deep_month);
             s.reply("/pub/player/Marevo/games/archives", Json{{"archives", {s.url("/deep")}}}.dump());
         },
         Language::English, false,
         "Failed to fetch Chess.com games. Monthly archives refused because they were nested far deeper than any "
         "Chess.com reply: 1."},
        {"one of two months nested too deeply",
         [&](ScriptedService& s) {
             s.reply("/deep", deep_month);
             s.reply("/m", Json{{"games", {chesscom_game(1, "Marevo", "quillon")}}}.dump());
             s.reply("/pub/player/Marevo/games/archives", Json{{"archives", {s.url("/m"), s.url("/deep")}}}.dump());
         },
         Language::English, true,
         "Chess.com games loaded! Monthly archives refused because they were nested far deeper than any Chess.com "
         "reply: 1."},
        {"61 months", [&](ScriptedService& s) { months(s, 61, 0, 61); }, Language::English, true,
         "Chess.com games loaded! Only the newest 60 of 61 months were read."},
        {"75 months, games only in the oldest 15", [&](ScriptedService& s) { months(s, 75, 0, 15); },
         Language::English, false, "Failed to fetch Chess.com games. Only the newest 60 of 75 months were read."},
        {"61 months, in French", [&](ScriptedService& s) { months(s, 61, 0, 61); }, Language::French, true,
         "Parties Chess.com chargées ! Seuls les 60 mois les plus récents sur 61 ont été lus."},
    };
    for (const auto& c : cases) {
        const testing::TempHome home;
        ScriptedService server;
        c.serve(server);
        ChessComGames fetched = fetch_chesscom_games(server.url(), "Marevo", 0, home.home(), kKey);
        EXPECT_EQ(fetched.pgn.has_value(), c.loaded) << c.name;

        // The real fetch result and its notes are fed to a fresh app, so the status is built from
        // what the fetcher reported.
        App app = testing::boot_state_app();
        app.locale.language = c.language;
        app.fetchers.chesscom_fetching = true;
        (void)app.update(msg::ChessComGamesFetched{std::move(fetched.pgn), fetched.notes});
        EXPECT_EQ(plain(app.fetchers.chesscom_fetch_status), c.status) << c.name;
    }

    // Every language has its own words for each of these texts, values filled in.
    const ChessComFetchNotes every_note{true, 2, 61, 1};
    std::set<std::string> texts;
    for (const Language language : all_values<Language>()) {
        App app = testing::boot_state_app();
        app.locale.language = language;
        app.fetchers.chesscom_fetching = true;
        (void)app.update(msg::ChessComGamesFetched{std::nullopt, every_note});
        const std::string status = plain(app.fetchers.chesscom_fetch_status);
        // No raw translation key and no unfilled placeholder brace may reach the form.
        EXPECT_EQ(status.find("chesscom_"), std::string::npos) << status;
        EXPECT_EQ(status.find('{'), std::string::npos) << status;
        EXPECT_NE(status.find("60"), std::string::npos) << status;
        EXPECT_NE(status.find("61"), std::string::npos) << status;
        texts.insert(status);
    }
    // As many distinct texts as languages, so no language falls back to another's words.
    EXPECT_EQ(texts.size(), all_values<Language>().size());
}

// Without a usable archive list, or with months holding no wanted game, no text is returned and no
// file is written.
TEST(ChessComFetch, NoUsableArchiveListOrNoGamesIsNoneAndWritesNothing) {
    const struct {
        const char* name;
        int status;
        std::string list;
    } cases[] = {
        {"not json", 200, "<html>Bad gateway</html>"},    {"no archives key", 200, R"({"archive":[]})"},
        {"empty archives", 200, R"({"archives":[]})"},    {"archives not a list", 200, R"({"archives":"2024/01"})"},
        {"a list, not an object", 200, R"(["2024/01"])"}, {"error status", 410, R"({"archives":["/m"]})"},
        {"only other players' games", 200, "OTHER"},      {"only blank PGN", 200, "BLANK"},
    };
    for (const auto& c : cases) {
        const testing::TempHome home;
        ScriptedService server;
        // This game is played as White by the searched name, so only its whitespace-only PGN keeps
        // it out.
        Json blank = chesscom_game(2, "Marevo", "x");
        blank["pgn"] = "  \n ";
        server.reply("/m", Json{{"games", {chesscom_game(1, "someone", "else"), blank}}}.dump());
        std::string list = c.list;
        // The OTHER and BLANK markers are replaced by a real list that points at the month served
        // above.
        if (list == "OTHER" || list == "BLANK") list = Json{{"archives", {server.url("/m")}}}.dump();
        server.reply("/pub/player/Marevo/games/archives", list, c.status);
        EXPECT_EQ(fetch_chesscom_games(server.url(), "Marevo", 0, home.home(), kKey).pgn, std::nullopt) << c.name;
        EXPECT_FALSE(fs::exists(home.home() / "ChessComWhite.dat")) << c.name;
    }
}

// A scrambled file reads back under the right key, reads as not readable under another key, and
// reads as not readable when its plain text holds those two stray bytes.
TEST(ScrambledDatabase, ABrokenOrWronglyKeyedFileReadsAsNoText) {
    const testing::TempHome home;
    const std::string text = "[Event \"Live Chess\"]\n[White \"Zoë\"]\n\n1. e4 e5 1-0\n\n";
    ASSERT_FALSE(write_file_atomically("games.dat", unscramble_bytes(text, kKey)));
    const PgnLibrary library = read_pgn_library("games.dat", PgnFileRead::Whole, kKey);
    ASSERT_EQ(library.games.size(), 1u);
    EXPECT_EQ(library.games[0].white, "Zoë");
    EXPECT_EQ(library, read_pgn_library_text(text));
    std::string wrong_key = kKey;
    // Flipping the top bit of every byte gives a key of the same length that differs from the
    // right key in every byte.
    for (char& byte : wrong_key) byte = static_cast<char>(byte ^ 0x80);
    EXPECT_FALSE(read_pgn_library("games.dat", PgnFileRead::Whole, wrong_key).readable);
    ASSERT_FALSE(write_file_atomically("games.dat", unscramble_bytes("1. e4 \xff\xfe e5", kKey)));
    EXPECT_FALSE(read_pgn_library("games.dat", PgnFileRead::Whole, kKey).readable);
}

}  // namespace
}  // namespace corvane
