/*
 * Computes the notation pane's content from the App. notation_rows merges the played moves and the
 * redo stack into numbered two-ply rows, and tags each ply with its tone, review label and saved
 * side line from the game's per-ply maps. The other helpers map tones and label names to colours,
 * decide whether the opening line and the review report show, and format the report from a
 * GameReview's per-side counts. The report is offered only when the last review's positions match
 * the game on the board: either the played positions followed by the redo positions, or the saved
 * main game.
 */
#include "views/notation_pane.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <fmt/format.h>

#include "board/move_numbers.h"
#include "core/game_numbers.h"

namespace corvane {

namespace {

bool has_part(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Copies out the text stored for the ply, or returns nothing when the map has no entry for it.
std::optional<std::string> entry_at(const std::map<std::size_t, std::string>& map, std::size_t ply) {
    if (const auto it = map.find(ply); it != map.end()) return it->second;
    return std::nullopt;
}

// labelled sums every slot of counts, while the six named fields copy only slots 0 to 5, in the
// order best/book, excellent, good, inaccuracy, mistake, blunder.
SideReport side_report(const ReviewCounts& counts, float accuracy) {
    SideReport side;
    for (const std::uint32_t count : counts.counts) side.labelled += count;
    side.best_book = counts.counts[0];
    side.excellent = counts.counts[1];
    side.good = counts.counts[2];
    side.inaccuracies = counts.counts[3];
    side.mistakes = counts.counts[4];
    side.blunders = counts.counts[5];
    side.accuracy = accuracy;
    return side;
}

// The game on the board, played and taken-back positions in game order.
bool is_whole_game(const App& app, const std::vector<Position>& positions) {
    // The reviewed positions must be exactly the history followed by the redo stack, so the sizes
    // must agree before any element is compared.
    if (positions.size() != app.game.history.size() + app.game.redo_history.size()) return false;
    if (!std::equal(app.game.history.begin(), app.game.history.end(), positions.begin())) return false;
    // The redo stack is read in reverse, because its back is the position replayed next and must
    // directly follow the history.
    return std::equal(app.game.redo_history.rbegin(), app.game.redo_history.rend(),
                      positions.begin() + std::ptrdiff_t(app.game.history.size()));
}

}  // namespace

std::vector<NotationRow> notation_rows(const App& app) {
    const MoveNumbers numbers = game_move_numbers(app.game);
    const std::size_t played = app.game.display_moves.size();
    // With 5 played moves, ply 4 is Current and plies 0–3 are Played. Later plies take a future
    // tone by their side, and with no played moves no ply is Current.
    const auto tone = [&](std::size_t ply) {
        if (ply + 1 == played) return MoveTone::Current;
        if (ply < played) return MoveTone::Played;
        return numbers.is_white(ply) ? MoveTone::FutureWhite : MoveTone::FutureBlack;
    };
    const auto entry = [&](std::size_t ply, const std::string& move) {
        return NotationEntry{ply, move, tone(ply), entry_at(app.game.move_labels, ply),
                             entry_at(app.game.saved_lines, ply)};
    };

    std::vector<NotationRow> rows;
    // A new row at each White move, and for a first move of Black's.
    const auto add = [&](std::size_t ply, const std::string& move) {
        // A row starts at each White ply, or at the very first ply when Black moves first; that
        // first row keeps white empty. Its number comes from the game's move numbering.
        if (numbers.is_white(ply) || rows.empty()) rows.push_back({numbers.number(ply), std::nullopt, std::nullopt});
        (numbers.is_white(ply) ? rows.back().white : rows.back().black) = entry(ply, move);
    };
    for (std::size_t i = 0; i < played; ++i) add(i, app.game.display_moves[i]);
    // The redo stack's last entry is the next move to replay.
    std::size_t ply = played;
    // Plies keep counting from played, so each taken-back move keeps its place in the game and
    // gets a future tone.
    for (auto it = app.game.display_moves_redo.rbegin(); it != app.game.display_moves_redo.rend(); ++it)
        add(ply++, *it);
    return rows;
}

Rgba move_tone_colour(MoveTone tone) {
    switch (tone) {
    case MoveTone::Current: return rgb8(0x81B64C);  // (129, 182, 76)
    case MoveTone::Played: return kBlack;
    case MoveTone::FutureWhite: return grey(0.6f);
    case MoveTone::FutureBlack: return grey(0.5f);
    }
    // Reached only for a value outside the four enumerators.
    return kBlack;
}

std::string side_line_text(const std::string& line) { return "↳ " + line; }

Rgba move_class_color(const std::string& label) {
    struct ClassColour {
        std::string_view name;
        Rgba colour;
    };
    // Searched in order by substring, so a label naming two classes takes the earlier one's
    // colour, and a label naming none gets grey 0.4.
    static constexpr ClassColour kColours[] = {
        {"Blunder", {0.8f, 0.1f, 0.1f, 1.0f}},   {"Mistake", {0.9f, 0.4f, 0.0f, 1.0f}},
        {"Miss", {0.7f, 0.2f, 0.5f, 1.0f}},      {"Inaccuracy", {0.8f, 0.7f, 0.1f, 1.0f}},
        {"Book", {0.6f, 0.4f, 0.2f, 1.0f}},      {"Good", {0.4f, 0.6f, 0.4f, 1.0f}},
        {"Excellent", {0.2f, 0.7f, 0.2f, 1.0f}}, {"Brilliant", {0.1f, 0.8f, 0.8f, 1.0f}},
        {"Great", {0.2f, 0.6f, 0.8f, 1.0f}},     {"Best", {0.1f, 0.7f, 0.1f, 1.0f}},
    };
    for (const auto& entry : kColours)
        if (has_part(label, entry.name)) return entry.colour;
    return grey(0.4f);
}

bool shows_opening_line(const App& app) {
    // Same test as shows_reference_opening in the reference panes.
    return !app.openings.opening_name_text.empty() && app.openings.opening_name_text != "Starting Position";
}

bool review_is_of_this_game(const App& app) {
    if (!app.review.last_review) return false;
    const auto& reviewed = app.review.last_review->positions;
    return is_whole_game(app, reviewed) ||
           (app.game.saved_main_game && app.game.saved_main_game->positions == reviewed);
}

bool shows_review_report(const App& app) {
    return app.board_mode == BoardMode::Analysis && !app.review.review_in_progress && review_is_of_this_game(app);
}

ReviewReport review_report(const GameReview& review) {
    return {side_report(review.white, review.white_accuracy), side_report(review.black, review.black_accuracy)};
}

std::string review_report_title(const App& app) {
    // game_result_text is placed in the brackets as it is.
    return fmt::format("📊 Pro Game Analysis Report ({})", app.game.game_result_text);
}

std::string review_details_button_text(bool details_shown) {
    // The label names what a click does: hide while the details are shown, view while they are
    // hidden.
    return details_shown ? "▲ Hide Details" : "▼ View Report";
}

std::vector<std::string> side_report_lines(const SideReport& side, bool white) {
    // Accuracy shows one decimal, so 94 reads "Accuracy: 94.0%". The counts print as plain
    // integers, and White's column passes true.
    return {
        white ? "White" : "Black",
        fmt::format("Accuracy: {:.1f}%", side.accuracy),
        fmt::format("Best/Book: {}", side.best_book),
        fmt::format("Excellent: {}", side.excellent),
        fmt::format("Good: {}", side.good),
        fmt::format("Inacc: {}", side.inaccuracies),
        fmt::format("Mistakes: {}", side.mistakes),
        fmt::format("Blunders: {}", side.blunders),
    };
}

}  // namespace corvane
