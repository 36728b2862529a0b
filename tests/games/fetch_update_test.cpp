// The fetch forms' messages: what a fetch starts with, and what its result
// changes in the library, the settings and the shown tab.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include "update/games/fetch_update.h"

#include "base/service_hosts.h"

namespace corvane {
namespace {

// Data folder the fetched files are joined under; the last test expects each stored path to be
// this folder, a "/" and the site-and-colour file name.
const std::string kData = "/home/ann/.local/share/Corvane";
// One complete game as PGN text, used both as a fetched reply and as library text that a failed or
// cancelled fetch must leave as it was.
const std::string kGames =
    "[Event \"Rated Blitz game\"]\n[White \"fennrow\"]\n[Black \"kestrel\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n\n";

// Builds the task a successful fetch should return: a settings write pointing the database path at
// the new file, then, chained after it, parsing the fetched text for that path as its first load.
// Comparing whole tasks checks both steps and their order.
Task loaded(const std::string& path, const std::string& text) {
    SettingsChange change;
    change.pgn_database_path = path;
    Task task = Task::of(effect::WriteSettings{change});
    task.then(Task::work(work::ParsePgnText{text, path, 1}));  // the first load of the library
    return task;
}

// Edits are stored exactly as typed and start nothing: leading and inner spaces and a slash
// survive, and setting the Lichess colour leaves the Chess.com colour at 0 until its own message
// arrives.
TEST(FetchUpdate, FormEditsAreStoredAsTyped) {
    App app = testing::boot_state_app();
    EXPECT_EQ(app.update(msg::LichessUserChanged{"  Fenn row "}), Task::none());
    EXPECT_EQ(app.update(msg::ChessComUserChanged{"Marevo/x"}), Task::none());
    EXPECT_EQ(app.update(msg::SetLichessColor{1}), Task::none());
    EXPECT_EQ(app.fetchers.lichess_fetch_user, "  Fenn row ");
    EXPECT_EQ(app.fetchers.chesscom_fetch_user, "Marevo/x");
    EXPECT_EQ(app.fetchers.lichess_fetch_color, 1);
    EXPECT_EQ(app.fetchers.chesscom_fetch_color, 0);
    EXPECT_EQ(app.update(msg::SetChessComColor{1}), Task::none());
    EXPECT_EQ(app.fetchers.chesscom_fetch_color, 1);
}

// Each blank name, including the empty one and whitespace only, sets a prompt status and neither
// fetching flag. The Chess.com status starts as a success text, so the test shows the prompt
// replaces it.
TEST(FetchUpdate, BlankNamesAreRefusedAndStartNothing) {
    for (const char* name : {"", " ", "\t \n"}) {
        App app = testing::boot_state_app();
        app.fetchers.lichess_fetch_user = name;
        app.fetchers.chesscom_fetch_user = name;
        app.fetchers.chesscom_fetch_status = "Chess.com games loaded!";
        EXPECT_EQ(app.update(msg::FetchLichessGames{}), Task::none());
        EXPECT_EQ(app.update(msg::FetchChessComGames{}), Task::none());
        EXPECT_EQ(app.fetchers.lichess_fetch_status, "Please enter a Lichess username.");
        EXPECT_EQ(app.fetchers.chesscom_fetch_status, "Please enter a Chess.com username.");
        EXPECT_FALSE(app.fetchers.lichess_fetching);
        EXPECT_FALSE(app.fetchers.chesscom_fetching);
    }
}

// A started fetch carries the service host, the name with its leading space, and the colour:
// Lichess gets the word "white" or "black" from 0 or 1, Chess.com gets the number and the applied
// scramble key.
TEST(FetchUpdate, AFetchStartsWithTheNameAsTypedAndTheChosenColour) {
    App app = testing::boot_state_app();
    app.fetchers.lichess_fetch_user = " fennrow";
    app.fetchers.lichess_fetch_color = 1;
    EXPECT_EQ(app.update(msg::FetchLichessGames{}),
              Task::work(work::FetchLichessGames{std::string(net::kLichessHost), " fennrow", "black"}));
    EXPECT_TRUE(app.fetchers.lichess_fetching);
    // The status quotes the untrimmed name, hence the two spaces after "for".
    EXPECT_EQ(app.fetchers.lichess_fetch_status, "Fetching last 1000 games for  fennrow...");
    app.fetchers.lichess_fetch_color = 0;
    EXPECT_EQ(app.update(msg::FetchLichessGames{}),
              Task::work(work::FetchLichessGames{std::string(net::kLichessHost), " fennrow", "white"}));

    app.fetchers.chesscom_fetch_user = "Marevo";
    app.fetchers.chesscom_fetch_color = 1;
    app.fetchers.chesscom_fetch_status = "Failed to fetch Chess.com games.";
    app.settings_tab.applied.scramble_key = "fifteen byte ky";
    EXPECT_EQ(app.update(msg::FetchChessComGames{}),
              Task::work(work::FetchChessComGames{std::string(net::kChessComHost), "Marevo", 1, "fifteen byte ky"}));
    EXPECT_TRUE(app.fetchers.chesscom_fetching);
    // Starting a Chess.com fetch keeps whatever status was there, unlike Lichess, which sets a
    // fetching text.
    EXPECT_EQ(app.fetchers.chesscom_fetch_status, "Failed to fetch Chess.com games.");
}

// A failed reply clears both fetching flags but keeps the library text, the shown tab and the
// unset database path.
TEST(FetchUpdate, AFailedFetchOnlyReportsIt) {
    App app = testing::boot_state_app();
    app.fetchers.lichess_fetching = app.fetchers.chesscom_fetching = true;
    app.library.library_pgn_text = kGames;
    app.view.panel_tab = PanelTab::DownloadGames;
    EXPECT_EQ(app.update(msg::LichessGamesFetched{std::nullopt, DownloadFailure::NotFound}), Task::none());
    EXPECT_EQ(app.update(msg::ChessComGamesFetched{std::nullopt}), Task::none());
    EXPECT_FALSE(app.fetchers.lichess_fetching);
    EXPECT_FALSE(app.fetchers.chesscom_fetching);
    EXPECT_EQ(app.fetchers.chesscom_fetch_status, "Failed to fetch Chess.com games.");
    EXPECT_EQ(app.library.library_pgn_text, kGames);
    EXPECT_EQ(app.view.panel_tab, PanelTab::DownloadGames);
    EXPECT_EQ(app.settings_tab.applied.pgn_database_path, std::nullopt);
}

// The Lichess form says what went wrong, not a guess at the user's name or
// connection, and a later fetch that works says so instead.
TEST(FetchUpdate, AFailedLichessFetchSaysWhatHappened) {
    // Each failure kind paired with the Lichess status text it must show.
    const struct {
        DownloadFailure failure;
        const char* status;
    } cases[] = {
        {DownloadFailure::NoConnection, "Failed to fetch. Check internet connection."},
        {DownloadFailure::TimedOut, "Failed to fetch: Lichess did not answer in time."},
        {DownloadFailure::NotFound, "Failed to fetch: Lichess has no player of that name. Check username."},
        {DownloadFailure::ServerError, "Failed to fetch: Lichess answered with an error."},
        {DownloadFailure::NoGames, "Failed to fetch: the reply held no games of this player in this colour."},
    };
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.fetchers.lichess_fetch_user = "fennrow";
        (void)app.update(msg::FetchLichessGames{});
        (void)app.update(msg::LichessGamesFetched{std::nullopt, c.failure});
        EXPECT_EQ(app.fetchers.lichess_fetch_status, c.status);

        (void)app.update(msg::FetchLichessGames{});
        (void)app.update(msg::LichessGamesFetched{kGames});
        // A success after a failure replaces the failure text, so an old error is never left
        // showing.
        EXPECT_EQ(app.fetchers.lichess_fetch_status, "Games fetched successfully! Loading into PGN...");
    }
}

// Cancel stops that form's request and frees its button; an answer that still comes changes nothing, and a
// Cancel with nothing running does nothing.
TEST(FetchUpdate, CancelStopsTheFetchAndItsLateAnswerIsDropped) {
    App app = testing::boot_state_app();
    app.fetchers.lichess_fetch_user = "fennrow";
    app.fetchers.chesscom_fetch_user = "Marevo";
    app.library.library_pgn_text = kGames;
    app.view.panel_tab = PanelTab::DownloadGames;
    (void)app.update(msg::FetchLichessGames{});
    (void)app.update(msg::FetchChessComGames{});

    // Cancelling one site returns a cancel effect for that site's work slot only; the other site
    // keeps fetching.
    EXPECT_EQ(app.update(msg::CancelGamesFetch{msg::FetchSite::Lichess}),
              Task::of(effect::CancelWork{std::string(work::lichess_games_slot)}));
    EXPECT_FALSE(app.fetchers.lichess_fetching);
    EXPECT_TRUE(app.fetchers.chesscom_fetching);
    EXPECT_EQ(app.fetchers.lichess_fetch_status, "Fetch cancelled.");
    // An answer arriving after the cancel returns no task and leaves the cancelled status.
    EXPECT_EQ(app.update(msg::LichessGamesFetched{"[Event \"late\"]\n\n1. e4 *\n"}), Task::none());
    // A second cancel, with nothing running, returns no task.
    EXPECT_EQ(app.update(msg::CancelGamesFetch{msg::FetchSite::Lichess}), Task::none());
    EXPECT_EQ(app.fetchers.lichess_fetch_status, "Fetch cancelled.");

    EXPECT_EQ(app.update(msg::CancelGamesFetch{msg::FetchSite::ChessCom}),
              Task::of(effect::CancelWork{std::string(work::chesscom_games_slot)}));
    EXPECT_FALSE(app.fetchers.chesscom_fetching);
    EXPECT_EQ(app.fetchers.chesscom_fetch_status, "Fetch cancelled.");
    // A late Chess.com failure does not overwrite "Fetch cancelled." either.
    EXPECT_EQ(app.update(msg::ChessComGamesFetched{std::nullopt}), Task::none());
    EXPECT_EQ(app.fetchers.chesscom_fetch_status, "Fetch cancelled.");
    // Nothing from the dropped answers reaches the library, the tab or the settings.
    EXPECT_EQ(app.library.library_pgn_text, kGames);
    EXPECT_EQ(app.view.panel_tab, PanelTab::DownloadGames);
    EXPECT_EQ(app.settings_tab.applied.pgn_database_path, std::nullopt);
}

TEST(FetchUpdate, FetchedGamesBecomeTheLibraryAndTheConfiguredDatabase) {
    // The file follows the colour chosen when the result arrives.
    const struct {
        bool lichess;
        std::uint8_t color_at_arrival;
        std::string file;
        const char* status;
    } cases[] = {
        {true, 0, "LichessWhite.pgn", "Games fetched successfully! Loading into PGN..."},
        {true, 1, "LichessBlack.pgn", "Games fetched successfully! Loading into PGN..."},
        {false, 0, "ChessComWhite.dat", "Chess.com games loaded!"},
        {false, 1, "ChessComBlack.dat", "Chess.com games loaded!"},
    };
    for (const auto& c : cases) {
        App app = testing::boot_state_app();
        app.data_folder = kData;  // as start-up computed it
        app.view.panel_tab = PanelTab::DownloadGames;
        app.settings_tab.pgn_path = "/home/ann/old.pgn";
        app.settings_tab.applied.pgn_database_path = "/home/ann/old.pgn";
        // For the second case this is kData + "/LichessBlack.pgn".
        const std::string path = kData + "/" + c.file;
        Task task;
        if (c.lichess) {
            app.fetchers.lichess_fetching = true;
            // The colour is set only now, just before the result, so the file name must come from
            // it rather than from the colour a fetch started with.
            app.fetchers.lichess_fetch_color = c.color_at_arrival;
            task = app.update(msg::LichessGamesFetched{kGames});
            EXPECT_FALSE(app.fetchers.lichess_fetching);
            EXPECT_EQ(app.fetchers.lichess_fetch_status, c.status);
        } else {
            app.fetchers.chesscom_fetching = true;
            app.fetchers.chesscom_fetch_color = c.color_at_arrival;
            task = app.update(msg::ChessComGamesFetched{kGames});
            EXPECT_FALSE(app.fetchers.chesscom_fetching);
            EXPECT_EQ(app.fetchers.chesscom_fetch_status, c.status);
        }
        // Both the settings field and the applied path move from the old database to the new file,
        // and the tab switches to the explorer.
        EXPECT_EQ(task, loaded(path, kGames)) << c.file;
        EXPECT_EQ(app.library.library_pgn_text, kGames);
        EXPECT_EQ(app.settings_tab.pgn_path, path);
        EXPECT_EQ(app.settings_tab.applied.pgn_database_path, path);
        EXPECT_EQ(app.view.panel_tab, PanelTab::Explorer);
    }
}

}  // namespace
}  // namespace corvane
