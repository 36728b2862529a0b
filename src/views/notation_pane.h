#pragma once
// What the notation pane shows, computed from the state without any toolkit:
// the opening line, the move list (played moves, then the moves taken back
// that can be replayed) with their review labels and side lines, and the
// review report with the review's figures per side.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "theme/theme_palette.h"

namespace corvane {

// How a move of the list is coloured.
enum class MoveTone : std::uint8_t {
    Current,      // the move that led to the position on the board
    Played,       // an earlier played move
    FutureWhite,  // a move taken back, in a row's first column
    FutureBlack,  // a move taken back, in a row's second column
};

struct NotationEntry {
    std::size_t ply = 0;  // 0 is the game's first move (or its "..." placeholder)
    std::string move;
    MoveTone tone = MoveTone::Played;
    std::optional<std::string> label;      // the review's move class
    std::optional<std::string> side_line;  // a line kept when a move was played inside it
    friend bool operator==(const NotationEntry&, const NotationEntry&) = default;
};

// One numbered row: White's ply and Black's. The game's first row lacks
// White's when the game starts with Black to move ("12. … e5"), its last
// lacks Black's when White made the last move.
struct NotationRow {
    std::size_t number = 1;
    std::optional<NotationEntry> white;
    std::optional<NotationEntry> black;
    friend bool operator==(const NotationRow&, const NotationRow&) = default;
};

// The move list, two plies per row, numbered as the game's first position
// numbers them (its full-move number and side to move).
[[nodiscard]] std::vector<NotationRow> notation_rows(const App& app);

// The move count a click on the entry of `ply` asks for (GoToMove).
[[nodiscard]] constexpr std::size_t moves_after_click(std::size_t ply) { return ply + 1; }

[[nodiscard]] Rgba move_tone_colour(MoveTone tone);

// The side line as shown under its move: "↳ {line}".
[[nodiscard]] std::string side_line_text(const std::string& line);

// The colour of a review label by the first class name it contains.
[[nodiscard]] Rgba move_class_color(const std::string& label);

// The opening line is shown unless the name is empty or the start's.
[[nodiscard]] bool shows_opening_line(const App& app);

// True when the last review was made for the game on the board (or for the
// main line saved while a side line is explored).
[[nodiscard]] bool review_is_of_this_game(const App& app);

// The report block is shown in Analysis mode while no review runs, and only
// for the game the last review was made for.
[[nodiscard]] bool shows_review_report(const App& app);

struct SideReport {
    unsigned labelled = 0;  // every labelled move of the side, counted or not
    unsigned best_book = 0;
    unsigned excellent = 0;
    unsigned good = 0;
    unsigned inaccuracies = 0;
    unsigned mistakes = 0;
    unsigned blunders = 0;
    float accuracy = 100.0f;
    friend bool operator==(const SideReport&, const SideReport&) = default;
};

struct ReviewReport {
    SideReport white;
    SideReport black;
    friend bool operator==(const ReviewReport&, const ReviewReport&) = default;
};

// The review's own counts and accuracies, side by side: the figures the
// status line gave when the review finished.
[[nodiscard]] ReviewReport review_report(const GameReview& review);

// "📊 Pro Game Analysis Report (*)" and the like.
[[nodiscard]] std::string review_report_title(const App& app);
// "▼ View Report" / "▲ Hide Details".
[[nodiscard]] std::string review_details_button_text(bool details_shown);
// The rows of one side's column, in order: the side's name, then
// "Accuracy: 94.0%", "Best/Book: 3", ... "Blunders: 1".
[[nodiscard]] std::vector<std::string> side_report_lines(const SideReport& side, bool white);

}  // namespace corvane
