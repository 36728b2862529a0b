/*
 * Handles the puzzle-solving commands: hints, moving through the list, redoing a puzzle and
 * jumping to a typed number. Each command checks that current_puzzle indexes the list before using
 * it, and every move goes through load_puzzle with the new index. Out-of-range input leaves the
 * board as it is.
 */
#include "update/puzzles/puzzle_update.h"

#include <string>
#include <string_view>
#include <variant>

#include "puzzles/puzzle_line.h"
#include "puzzles/translated_text.h"
#include "text/number_format.h"
#include "update/board/puzzle_loader.h"
#include "update/board/status_line.h"

namespace corvane {

namespace {

[[nodiscard]] bool has_current_puzzle(const App& app) { return app.puzzle.current_puzzle < app.puzzle.puzzles.size(); }

}  // namespace

Task handle(App& app, msg::ShowHint&) {
    // The hint is cleared first, so each early return below leaves no hint shown.
    app.marks.hint_squares = {};
    if (!has_current_puzzle(app) || app.puzzle.puzzle_state == PuzzleState::Nothing) return Task::none();
    const auto line = read_puzzle_line(app.puzzle.puzzles[app.puzzle.current_puzzle]);
    const auto* playable = std::get_if<PuzzleLine>(&line);
    // A line that does not read as playable, or a step past its last move, gives no hint.
    if (!playable || app.puzzle.puzzle_step >= playable->moves.size()) return Task::none();
    const chess::Move next = playable->moves[app.puzzle.puzzle_step];
    // The mark holds the piece's square and the squares of the expected move at the current step.
    app.marks.hint_squares = HintMark{next.from, MoveSquares{next.from, next.to}};
    return Task::none();
}

// On the last puzzle the board stays; the list does not wrap.
Task handle(App& app, msg::NextPuzzle&) {
    // Next stops on the last index; the +1 check also refuses an empty list.
    if (app.puzzle.current_puzzle + 1 >= app.puzzle.puzzles.size()) return Task::none();
    return load_puzzle(app, app.puzzle.current_puzzle + 1);
}

Task handle(App& app, msg::PreviousPuzzle&) {
    // Unlike Next, Previous works only while the board is in puzzle mode.
    if (app.board_mode != BoardMode::Puzzle || app.puzzle.current_puzzle == 0 || !has_current_puzzle(app))
        return Task::none();
    return load_puzzle(app, app.puzzle.current_puzzle - 1);
}

Task handle(App& app, msg::RedoPuzzle&) {
    if (!has_current_puzzle(app)) return Task::none();
    // Loading the same index again starts the puzzle over.
    return load_puzzle(app, app.puzzle.current_puzzle);
}

Task handle(App& app, msg::PuzzleIndexChanged& message) {
    app.puzzle.puzzle_index_text = std::move(message.text);
    return Task::none();
}

// A number outside the list is refused with a message; the puzzle on the
// board and the typed text stay as they are.
Task handle(App& app, msg::GoToPuzzle&) {
    if (app.puzzle.puzzles.empty()) return Task::none();
    std::string_view typed = app.puzzle.puzzle_index_text;
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    // Only spaces are trimmed first; any other stray character makes the parse fail and the number
    // is refused.
    const auto number = parse_u64(typed);
    if (!number || *number < 1 || *number > app.puzzle.puzzles.size()) {
        set_translated_status(
            app, {status_key("puzzle_number_out_of_range", {{"count", std::to_string(app.puzzle.puzzles.size())}})});
        return Task::none();
    }
    // The typed number counts from 1: " 3 " becomes 3 and loads index 2.
    return load_puzzle(app, static_cast<std::size_t>(*number - 1));
}

}  // namespace corvane
