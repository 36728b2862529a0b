#pragma once
// The game library, the online game fetchers and the player report.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/latest_request.h"
#include "games/library_game.h"
#include "games/player_report.h"

namespace corvane {

struct LibraryState {
    std::vector<LibraryGame> library_games;
    std::vector<LibraryGame> game_list;
    std::string library_source;       // the file whose games are listed; empty for pasted text
    bool library_more_games = false;  // the source held more games than were kept
    std::string library_pgn_text;     // the library's paste box
    std::string game_search_text;
    std::string paste_text;
    // Loads of the library: only the answer to the last one is shown,
    // whatever order the answers come in.
    LatestRequest library_loads;
    // Master-game downloads: only the last one's game may replace the board,
    // and none once it has answered or the board has changed since it was
    // asked for (closed then).
    LatestRequest master_games;
};

struct GameFetchers {
    std::string lichess_fetch_user;
    std::string lichess_fetch_status;
    std::string chesscom_fetch_user;
    std::string chesscom_fetch_status;
    std::uint8_t lichess_fetch_color = 0;
    std::uint8_t chesscom_fetch_color = 0;
    bool lichess_fetching = false;
    bool chesscom_fetching = false;
};

struct PlayerReportState {
    std::string report_lichess_id;
    std::string report_chesscom_id;
    std::string report_status = "Ready to analyze your chess profile.";
    std::optional<PlayerReport> lichess_report;
    std::optional<PlayerReport> chesscom_report;
    bool report_busy = false;
    bool report_open = false;
    bool report_details_shown = true;
    // The report sources started by the last analysis that have not answered.
    bool report_lichess_pending = false;
    bool report_chesscom_pending = false;
};

}  // namespace corvane
