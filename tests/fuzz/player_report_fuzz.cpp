// The player report's reader of a downloaded reply: the input's first line is
// the ID as typed, the rest the PGN text the service sent. The counters of a
// report agree with each other whatever the reply holds (every split of the
// results adds up, ratings stay within the real range), and an ID typed in
// other letter case gives the same report.

#include <cctype>

#include "fuzz_support.h"
#include "games/report_analysis.h"
#include "openings/opening_table.h"
#include "text/scramble.h"

using namespace corvane;

namespace {

// The opening-name table the program itself reads, built once.
const ReportOpeningNames& names() {
    // Built on the first call and kept for the process, so each input pays only for the analysis,
    // not for unscrambling and reading the table again.
    static const ReportOpeningNames table =
        report_opening_names(unscramble_bytes(builtin_opening_table(), builtin_opening_table_key()));
    return table;
}

// Changes only the bytes a to z; every other byte, including each byte of a multi-byte UTF-8
// character, passes through, so the result has the same length.
std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Each require aborts the run at the first broken property, so the message names the split that
// disagreed.
void check(const PlayerReport& r) {
    using fuzz::require;
    require(r.games == r.wins + r.losses + r.draws, "games are wins, losses and draws");
    require(r.games <= report_game_limit, "at most the game limit is analysed");
    require(r.white_wins + r.black_wins == r.wins && r.white_losses + r.black_losses == r.losses,
            "results split by colour add up");
    require(r.opening_wins + r.middlegame_wins + r.endgame_wins == r.wins &&
                r.opening_losses + r.middlegame_losses + r.endgame_losses == r.losses,
            "results split by phase add up");
    require(r.white_opening_wins + r.black_opening_wins == r.opening_wins &&
                r.white_middlegame_wins + r.black_middlegame_wins == r.middlegame_wins &&
                r.white_endgame_wins + r.black_endgame_wins == r.endgame_wins &&
                r.white_opening_losses + r.black_opening_losses == r.opening_losses &&
                r.white_middlegame_losses + r.black_middlegame_losses == r.middlegame_losses &&
                r.white_endgame_losses + r.black_endgame_losses == r.endgame_losses,
            "results split by colour and phase add up");
    // The three time classes need not cover every result, so the check is "at most" rather than an
    // exact sum.
    require(r.blitz_wins + r.rapid_wins + r.bullet_wins <= r.wins &&
                r.blitz_losses + r.rapid_losses + r.bullet_losses <= r.losses &&
                r.blitz_draws + r.rapid_draws + r.bullet_draws <= r.draws,
            "time classes take no more than the results");
    require(r.vs_higher_wins <= r.wins && r.vs_higher_losses <= r.losses && r.vs_higher_draws <= r.draws,
            "games against stronger players are among the results");
    require(r.avg_opponent_rating <= 4000, "the mean opponent is a real rating");
    require(r.estimated_tpr <= r.avg_opponent_rating + 400, "the performance is at most 400 above the mean");
    require(r.best_streak <= r.wins, "the best streak is made of wins");
    // A positive streak counts wins and a negative one counts losses, and the sign picks which
    // total bounds it. The negation is done in 64 bits before the cast, so -3 becomes 3 and must
    // not exceed losses.
    require(r.current_streak >= 0 ? std::uint64_t(r.current_streak) <= r.wins
                                  : std::uint64_t(-std::int64_t(r.current_streak)) <= r.losses,
            "the current streak is made of results");
    std::uint64_t month_games = 0;
    // Each month adds both colours' games to the total. Months must strictly ascend, which also
    // rules out any month listed twice.
    for (std::size_t i = 0; i < r.monthly.size(); ++i) {
        const MonthlyTrend& m = r.monthly[i];
        require(i == 0 || r.monthly[i - 1].month < m.month, "months ascend, each once");
        require(m.white_win_pct >= 0 && m.white_win_pct <= 100 && m.black_win_pct >= 0 && m.black_win_pct <= 100,
                "monthly win rates are percentages");
        month_games += m.white_games + m.black_games;
    }
    require(month_games <= r.games, "the months hold no more games than the report");
    // A report with no games must also hold no monthly trend and the placeholder opening text.
    require(r.games > 0 || (r.monthly.empty() && r.best_opening == "Not enough data"),
            "no games, no trend and no opening");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Input with no line feed is all ID and an empty PGN, which must still give a consistent
    // report.
    const auto [user, pgn] = fuzz::split_first_line(fuzz::as_text(data, size));
    const PlayerReport report = analyze_player_games(pgn, user, "Lichess", names());
    check(report);
    fuzz::require(report.source == "Lichess", "the source is the label given");
    // The same PGN with the ID upper-cased must give an equal report, so matching the ID against
    // player names must ignore ASCII letter case.
    fuzz::require(analyze_player_games(pgn, ascii_upper(user), "Lichess", names()) == report,
                  "the ID's letter case does not matter");
    return 0;
}
