#include "update/board/puzzle_loader.h"

#include <fmt/core.h>

#include <variant>

#include "board/notation.h"
#include "chess/fen.h"
#include "chess/uci_move.h"
#include "puzzles/puzzle_line.h"
#include "settings/translations.h"
#include "update/board/engine_control.h"

namespace corvane {
namespace {

// The board marks and engine display that belong to the puzzle being left.
void clear_puzzle_display(App& app) {
    app.user_arrows.clear();
    app.arrows_state.active = false;
    app.hint_squares = {};
    app.engine_arrows[0].set = false;
    app.best_move_hidden = false;
    app.eval_text.clear();
    app.best_move.clear();
    app.pv_lines.clear();
    app.selection = {};
}

void clear_game_lists(App& app) {
    app.display_moves.clear();
    app.san_moves.clear();
    app.redo_history.clear();
    app.display_moves_redo.clear();
    app.san_moves_redo.clear();
    app.move_labels.clear();
    app.saved_lines.clear();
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

void show_line(App& app, const PuzzleLine& line) {
    const chess::Position& start = line.start;
    app.puzzle_step = 1;
    app.puzzle_board = start;
    app.history = {start};
    if (start.side_to_move() == chess::Color::Black) {
        // Keeps list entries in line with full moves.
        app.display_moves.emplace_back("...");
        app.san_moves.emplace_back("...");
        app.history.push_back(start);
    }
    const chess::Move first = line.moves.front();
    const std::string uci = chess::to_uci(first);
    app.display_moves.push_back(move_san(start, uci, app.language).value_or(uci));
    app.san_moves.push_back(move_san(start, uci, Language::English).value_or(uci));
    app.last_move = {true, first.from, true, first.to};
    app.puzzle_board.make_move(first);
    app.history.push_back(app.puzzle_board);

    const chess::Color solver = app.puzzle_board.side_to_move();
    app.status_text = tr(app.language, solver == chess::Color::White ? "white_to_move" : "black_to_move");
    app.puzzle_solver_color = static_cast<std::uint8_t>(chess::index(solver));
    app.puzzle_fen = normalize_fen(chess::to_fen(app.puzzle_board));
    app.puzzle_state = PuzzleState::Solving;
    app.board_mode = BoardMode::Puzzle;
}

}  // namespace

void advance_puzzle_index(App& app) {
    ++app.current_puzzle;
    app.puzzle_index_text = std::to_string(app.current_puzzle + 1);
}

Task load_puzzle(App& app, bool advance) {
    if (app.puzzles.empty()) return Task::none();
    const std::size_t target = app.current_puzzle + (advance ? 1 : 0);
    if (target >= app.puzzles.size()) return Task::none();  // past the end: the board stays

    Unplayable skipped;
    for (std::size_t index = target; index < app.puzzles.size(); ++index) {
        auto line = read_puzzle_line(app.puzzles[index]);
        if (auto* playable = std::get_if<PuzzleLine>(&line)) {
            clear_puzzle_display(app);
            clear_game_lists(app);
            app.current_puzzle = index;
            app.puzzle_index_text = std::to_string(index + 1);
            show_line(app, *playable);
            if (skipped.count > 0) app.status_text += fmt::format(" ({})", skipped_note(skipped));
            return send_to_engine(app, app.puzzle_fen);
        }
        if (skipped.count++ == 0) {
            skipped.first_id = app.puzzles[index].puzzle_id;
            skipped.first_reason = std::get<std::string>(line);
        }
    }

    // Nothing playable from the target on: the board keeps what it shows but
    // takes no moves, and the status says why.
    clear_puzzle_display(app);
    app.current_puzzle = target;
    app.puzzle_index_text = std::to_string(target + 1);
    app.last_move = {};
    app.puzzle_state = PuzzleState::Nothing;
    app.board_mode = BoardMode::Puzzle;
    if (skipped.count == 1)
        app.status_text = fmt::format("Puzzle {} cannot be played: {}.", skipped.first_id, skipped.first_reason);
    else
        app.status_text = fmt::format("No playable puzzle left: {}.", skipped_note(skipped));
    return Task::none();
}

}  // namespace corvane
