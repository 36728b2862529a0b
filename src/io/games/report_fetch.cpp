/*
 * Fetches a player's recent games for the report and hands the PGN text to analyze_player_games:
 * Lichess in one export request, Chess.com month by month back from the current UTC month. Every
 * request goes through fetch_report_text, which caps the body at report_body_cap and drops any
 * reply whose result is not ok or whose body is not valid UTF-8. The Chess.com walk stops when
 * `cancel` is set, after chesscom_report_months requests, or once the collected text counts
 * report_game_limit games.
 */
#include "io/games/report_fetch.h"

#include <fmt/format.h>

#include "net/http_client.h"
#include "text/utf8.h"

namespace corvane {

namespace {

constexpr std::string_view user_agent = "User-Agent: Corvane";

// The reply's body when it is complete, 2xx and UTF-8 text.
std::optional<std::string> fetch_report_text(net::HttpRequest request, const std::atomic<bool>* cancel) {
    // The cap is set here, so both services get the same limit without each caller setting it.
    request.max_body = report_body_cap;
    net::HttpText reply = net::fetch_text(request, cancel);
    if (!reply.result.ok() || !is_valid_utf8(reply.body)) return std::nullopt;
    return std::move(reply.body);
}

std::size_t count_games(std::string_view text) {
    std::size_t games = 0;
    // Counts each place the text "[Event" appears, wherever it lies in the text; the next search
    // starts one byte past the last hit, so two Event tags give 2.
    for (auto at = text.find("[Event"); at != std::string_view::npos; at = text.find("[Event", at + 1)) ++games;
    return games;
}

}  // namespace

std::optional<PlayerReport> report_fetch_lichess(std::string_view base_url, std::string_view id,
                                                 const ReportOpeningNames& names, const std::atomic<bool>* cancel) {
    net::HttpRequest request;
    // The id is encoded as a single path segment, so a slash or a question mark in it cannot
    // change the address.
    request.url = fmt::format("{}/api/games/user/{}?max=500&opening=true", base_url, net::percent_encode_segment(id));
    request.headers = {std::string(user_agent), "Accept: application/x-chess-pgn"};
    const auto text = fetch_report_text(std::move(request), cancel);
    if (!text) return std::nullopt;
    return analyze_player_games(*text, id, "Lichess", names);
}

// One calendar month back each time: stepping 30 days from the 31st asks for
// the same month twice, and from the 1st of March it skips February.
std::string fetch_chesscom_games(std::string_view base_url, std::string_view id,
                                 std::chrono::system_clock::time_point now, const std::atomic<bool>* cancel) {
    using namespace std::chrono;
    std::string text;
    const std::string player = net::percent_encode_segment(id);
    // floor to days gives the UTC calendar date; only its year and month are kept, and `months(1)`
    // steps back a whole month, so going back from January gives December of the year before.
    const year_month_day today{floor<days>(now)};
    year_month month = today.year() / today.month();
    for (int asked = 0; asked < chesscom_report_months; ++asked, month -= months(1)) {
        if (cancel && cancel->load()) break;
        net::HttpRequest request;
        // The month is padded to two digits: March is sent as "03".
        request.url = fmt::format("{}/pub/player/{}/games/{}/{:02}/pgn", base_url, player, int(month.year()),
                                  unsigned(month.month()));
        request.headers = {std::string(user_agent)};
        // A failed or empty month adds nothing, not even the separating line feed.
        if (const auto body = fetch_report_text(std::move(request), cancel); body && !body->empty()) {
            text += *body;
            // The line feed keeps the next month's first tag on a line of its own.
            text += '\n';
        }
        // The count is taken after a whole month is added, so the text can pass the limit by up to
        // one month's games.
        if (count_games(text) >= report_game_limit) break;
    }
    return text;
}

std::optional<PlayerReport> report_fetch_chesscom(std::string_view base_url, std::string_view id,
                                                  std::chrono::system_clock::time_point now,
                                                  const ReportOpeningNames& names, const std::atomic<bool>* cancel) {
    const std::string text = fetch_chesscom_games(base_url, id, now, cancel);
    // Empty text means no month gave any games, and the analysis is not run.
    if (text.empty()) return std::nullopt;
    return analyze_player_games(text, id, "Chess.com", names);
}

}  // namespace corvane
