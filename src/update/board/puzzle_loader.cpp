#include "update/board/puzzle_loader.h"

#include <fmt/core.h>

#include <optional>
#include <variant>

#include "board/move_numbers.h"
#include "board/notation.h"
#include "chess/fen.h"
#include "chess/uci_move.h"
#include "puzzles/puzzle_line.h"
#include "settings/translations.h"
#include "update/board/after_position_change.h"
#include "update/board/game_navigation.h"
#include "update/board/status_line.h"

namespace corvane {
namespace {

// The board marks and engine display that belong to the puzzle being left.
void clear_puzzle_display(App& app) {
    app.marks.user_arrows.clear();
    app.marks.arrows_state.reset();
    app.marks.hint_squares = {};
    app.engine.analysis.clear();
    app.puzzle.best_move_hidden = false;
    app.marks.selection = {};
}

struct Unplayable {
    std::size_t count = 0;
    std::string first_id;
    std::string first_reason;
};

std::string skipped_note(const Unplayable& skipped) {
    if (skipped.count == 1) return fmt::format("skipped puzzle {}: {}", skipped.first_id, skipped.first_reason);
    return fmt::format("skipped {} puzzles that cannot be played", skipped.count);
}

// Why nothing was shown: the one puzzle and its fault, or how many could not
// be played. `left` when a puzzle of the list is on the board.
std::vector<StatusPiece> unplayable_status(const Unplayable& skipped, bool left) {
    if (skipped.count == 1)
        return {status_key("puzzle_unplayable_start"), status_literal(skipped.first_id),
                status_key("puzzle_unplayable_end"), status_literal(skipped.first_reason + ".")};
    return {status_key(left ? "no_playable_puzzle_left" : "no_playable_puzzle_found"),
            status_literal(std::to_string(skipped.count) + ".")};
}

void show_line(App& app, const PuzzleLine& line) {
    const chess::Position& start = line.start;
    app.puzzle.puzzle_step = 1;
    app.puzzle.puzzle_board = start;
    app.game.start_line(start);
    app.game.move_labels.clear();
    app.game.saved_lines.clear();
    const float evaluation = app.engine.analysis.evaluation;
    // Keeps list entries in line with full moves.
    if (start.side_to_move() == chess::Color::Black)
        app.game.push_ply(start, std::string(white_placeholder), std::string(white_placeholder), evaluation);
    const chess::Move first = line.moves.front();
    const std::string uci = chess::to_uci(first);
    app.marks.last_move = MoveSquares{first.from, first.to};
    app.puzzle.puzzle_board.make_move(first);
    app.game.push_ply(app.puzzle.puzzle_board,
                      move_san(start, uci, app.locale.translations, app.locale.language).value_or(uci),
                      move_san(start, uci, app.locale.translations, Language::English).value_or(uci), evaluation);

    const chess::Color solver = app.puzzle.puzzle_board.side_to_move();
    set_translated_status(app, {status_key(solver == chess::Color::White ? "white_to_move" : "black_to_move")});
    app.puzzle.puzzle_solver_color = solver;
    app.puzzle.puzzle_fen = normalize_fen(chess::to_fen(app.puzzle.puzzle_board));
    app.puzzle.puzzle_state = PuzzleState::Solving;
    app.board_mode = BoardMode::Puzzle;
}

// The first playable puzzle of `puzzles` from `from` on, and what was
// skipped on the way there.
struct Playable {
    std::size_t index = 0;
    std::optional<PuzzleLine> line;
    Unplayable skipped;
};

Playable first_playable(const std::vector<Puzzle>& puzzles, std::size_t from) {
    Playable found;
    for (std::size_t index = from; index < puzzles.size(); ++index) {
        auto line = read_puzzle_line(puzzles[index]);
        if (auto* playable = std::get_if<PuzzleLine>(&line)) {
            found.index = index;
            found.line = std::move(*playable);
            return found;
        }
        if (found.skipped.count++ == 0) {
            found.skipped.first_id = puzzles[index].puzzle_id;
            found.skipped.first_reason = std::get<std::string>(line);
        }
    }
    return found;
}

Task show_puzzle(App& app, const Playable& found) {
    clear_puzzle_display(app);
    app.puzzle.current_puzzle = found.index;
    app.puzzle.puzzle_index_text = std::to_string(found.index + 1);
    app.puzzle.current_puzzle_is_favourite =
        app.puzzle.favorite_ids.count(app.puzzle.puzzles[found.index].puzzle_id) > 0;
    show_line(app, *found.line);
    if (found.skipped.count > 0) append_status(app, status_literal(fmt::format(" ({})", skipped_note(found.skipped))));
    return after_position_change(app);
}

}  // namespace

Task load_puzzle(App& app, std::size_t index) {
    if (index >= app.puzzle.puzzles.size()) return Task::none();  // past the end: the board stays
    const Playable found = first_playable(app.puzzle.puzzles, index);
    if (found.line) return show_puzzle(app, found);

    // Nothing playable from there on: the puzzle on the board stays the
    // current one, as it was, and the status says why.
    app.puzzle.puzzle_index_text = std::to_string(app.puzzle.current_puzzle + 1);
    app.board_mode = BoardMode::Puzzle;
    set_translated_status(app, unplayable_status(found.skipped, /*left=*/true));
    return Task::none();
}

Task load_puzzle_list(App& app, std::vector<Puzzle> puzzles) {
    const Playable found = first_playable(puzzles, 0);
    app.board_mode = BoardMode::Puzzle;
    if (found.line) {
        app.puzzle.puzzles = std::move(puzzles);
        return show_puzzle(app, found);
    }
    // None of them plays: as when a search finds nothing, the previous list
    // and its puzzle stay, and no moves are taken.
    app.marks.last_move = {};
    app.puzzle.puzzle_state = PuzzleState::Nothing;
    if (!puzzles.empty()) set_translated_status(app, unplayable_status(found.skipped, /*left=*/false));
    return Task::none();
}

}  // namespace corvane
