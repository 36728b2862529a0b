/*
 * Gathers how the library's games went on from the position on the board. Each game that reaches
 * the position adds its next move to a tally of games and results, adds a line naming the game
 * while fewer than kMaxGameLines are listed, and adds the move's squares when the move parses on
 * the board. The tallies are then sorted by game count to give the top move, a summary such as "e4
 * (12), d4 (7)" and one row per move. Everything is appended to the reference fields, which are
 * not cleared here.
 */
#include "update/board/reference_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "chess/position_key.h"
#include "chess/san.h"
#include "text/win_draw_loss.h"

namespace corvane {

namespace {

// This caps reference_game_lines as a whole, including lines already there before the call. Once
// the cap is reached, games still count in the tallies but add no line.
constexpr std::size_t kMaxGameLines = 30;

// One candidate next move, with how many games played it and how they ended. A result that matches
// no pattern counts in `games` only.
struct ReferenceMoveStat {
    std::string san;
    std::uint64_t games = 0;
    std::uint64_t white_wins = 0;
    std::uint64_t black_wins = 0;
    std::uint64_t draws = 0;
};

// Where the game's next move is found when it reaches the position `key`:
// the first visit counts. The start position is not among a game's keys (they
// follow each move), so it is matched on its own: the standard start's
// `start_key`, or the game's own set-up position (read only for such games).
std::optional<std::size_t> next_move_index(const LibraryGame& game, std::uint64_t key, std::uint64_t start_key) {
    if (game.start_fen.empty() ? key == start_key : key == chess::position_key(start_position(game))) return 0;
    const auto found = std::find(game.position_hashes.begin(), game.position_hashes.end(), key);
    if (found == game.position_hashes.end()) return std::nullopt;
    // A key at index i follows move i, so the move after it is i + 1. For example, a key found at
    // index 3 points to move 4.
    return std::size_t(found - game.position_hashes.begin()) + 1;
}

// The result text is matched by substring in the order 1-0, 0-1, 1/2, so only the first pattern
// found is counted.
void count_result(ReferenceMoveStat& stat, const std::string& result) {
    ++stat.games;
    if (result.find("1-0") != std::string::npos)
        ++stat.white_wins;
    else if (result.find("0-1") != std::string::npos)
        ++stat.black_wins;
    else if (result.find("1/2") != std::string::npos)
        ++stat.draws;
}

std::string results_text(const ReferenceMoveStat& stat) {
    return win_draw_loss_text(stat.white_wins, stat.draws, stat.black_wins, stat.games);
}

}  // namespace

void reference_db_stats(App& app) {
    if (app.library.library_games.empty()) return;
    const std::uint64_t key = chess::position_key(app.game.board);
    const std::uint64_t start_key = chess::position_key(Position::start());

    std::vector<ReferenceMoveStat> stats;
    for (std::size_t g = 0; g < app.library.library_games.size(); ++g) {
        const LibraryGame& game = app.library.library_games[g];
        const auto index = next_move_index(game, key, start_key);
        // This skips a game that never reached the position, or one that ends there (index equal
        // to moves.size()) and so has no next move.
        if (!index || *index >= game.moves.size()) continue;
        const std::string& san = game.moves[*index];

        // The linear search keeps the tallies in first-met order, which the stable sort below
        // needs to break ties.
        auto stat = std::find_if(stats.begin(), stats.end(), [&](const auto& s) { return s.san == san; });
        if (stat == stats.end()) stat = stats.insert(stats.end(), ReferenceMoveStat{san});
        count_result(*stat, game.result);

        if (app.reference.reference_game_lines.size() < kMaxGameLines) {
            std::string line = fmt::format("{} vs {} ({}) [{}]", game.white, game.black, game.result, game.year);
            // Games with the same players, result and year make the same text, so only the first
            // of them is listed.
            const bool known =
                std::any_of(app.reference.reference_game_lines.begin(), app.reference.reference_game_lines.end(),
                            [&](const auto& entry) { return entry.text == line; });
            if (!known) app.reference.reference_game_lines.push_back({std::move(line), GameSource::Library, g});
        }

        // The SAN is parsed against the current board. A move that does not parse there still
        // counts in the tallies but adds no squares.
        if (const auto move = chess::parse_san(app.game.board, san)) {
            const std::pair<Square, Square> squares{move->from, move->to};
            if (std::find(app.reference.reference_next_squares.begin(), app.reference.reference_next_squares.end(),
                          squares) == app.reference.reference_next_squares.end())
                app.reference.reference_next_squares.push_back(squares);
        }
    }
    // When no game reached the position, the top move, the summary and the rows are left
    // unchanged.
    if (stats.empty()) return;

    // Equal counts keep the order in which the moves were first met.
    std::stable_sort(stats.begin(), stats.end(), [](const auto& a, const auto& b) { return a.games > b.games; });
    app.reference.reference_top_move = stats.front().san;
    std::string summary;
    for (const auto& stat : stats) {
        if (!summary.empty()) summary += ", ";
        summary += fmt::format("{} ({})", stat.san, stat.games);
        app.reference.reference_move_rows.push_back(ReferenceMoveRow{stat.san, stat.games, results_text(stat)});
    }
    app.reference.reference_summary = std::move(summary);
}

}  // namespace corvane
