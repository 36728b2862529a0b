#include "update/board/puzzle_move_check.h"

#include <variant>

#include "board/notation.h"
#include "chess/movegen.h"
#include "chess/uci_move.h"
#include "puzzles/puzzle_line.h"
#include "settings/translations.h"
#include "update/board/after_position_change.h"
#include "update/board/game_navigation.h"
#include "update/board/puzzle_loader.h"
#include "update/board/sound_cues.h"
#include "update/board/status_line.h"

namespace corvane {
namespace {

// The sound of a move whose mate, if any, should not sound like the end of
// the puzzle: the move sound rule without its checkmate test.
SoundKind sound_without_mate(const chess::Position& after, std::string_view san) {
    if (san.find('+') != std::string_view::npos || chess::in_check(after)) return SoundKind::Check;
    if (san.find('x') != std::string_view::npos) return SoundKind::Capture;
    return SoundKind::OnePiece;
}

// Plays a line move on the puzzle board and appends it to the lists; the
// English SAN comes back for the sound.
std::string play_on_puzzle_board(App& app, chess::Move move) {
    const chess::Position before = app.puzzle.puzzle_board;
    const std::string uci = chess::to_uci(move);
    std::string english = move_san(before, uci, app.locale.translations, Language::English).value_or(uci);
    app.puzzle.puzzle_board.make_move(move);
    app.game.push_ply(app.puzzle.puzzle_board,
                      move_san(before, uci, app.locale.translations, app.locale.language).value_or(uci), english,
                      app.engine.analysis.evaluation);
    return english;
}

// The solved puzzle leads to the next one, or to the end of the list. The
// task is what follows the position now shown.
Task finish_puzzle(App& app) {
    const bool auto_next = app.settings_tab.applied.auto_load_next;
    if (app.puzzle.current_puzzle + 1 < app.puzzle.puzzles.size()) {
        if (auto_next) {
            const std::size_t solved = app.puzzle.current_puzzle;
            Task next = load_puzzle(app, solved + 1);
            // A loaded puzzle brings its own step; with none left to load the solved position stays.
            return app.puzzle.current_puzzle != solved ? next : after_position_change(app);
        }
        app.puzzle.puzzle_state = PuzzleState::Solved;
        set_translated_status(app, {status_key("correct_puzzle")});
        return after_position_change(app);
    }
    if (auto_next) {
        app.game.start_line(app.puzzle.puzzle_board);
        app.puzzle.puzzle_step = 1;
        app.puzzle.puzzle_state = PuzzleState::Nothing;
    } else {
        app.puzzle.puzzle_state = PuzzleState::Solved;
    }
    app.marks.last_move = {};
    set_translated_status(app, {status_key("all_puzzles_done")});
    return after_position_change(app);
}

Task refuse_move(App& app) {
    app.engine.analysis.clear();
    app.marks.user_arrows.clear();
    app.marks.arrows_state.reset();
    set_translated_status(
        app, {status_key(app.puzzle.puzzle_board.side_to_move() == chess::Color::White ? "wrong_move_white_play"
                                                                                       : "wrong_move_black_play")});
    app.puzzle.best_move_hidden = true;
    return sound_if_on(app, SoundKind::Illegal);
}

}  // namespace

chess::PieceKind promotion_for(const chess::Position& position, Square from, Square to, std::uint8_t chosen) {
    const auto piece = position.piece_at(from);
    if (!piece || piece->kind != chess::PieceKind::Pawn) return chess::PieceKind::None;
    const int last_rank = piece->color == chess::Color::White ? 7 : 0;
    if (chess::rank_of(to) != last_rank) return chess::PieceKind::None;
    return chosen <= 4 ? static_cast<chess::PieceKind>(chosen) : chess::PieceKind::Queen;
}

Task check_puzzle_move(App& app, Square from, Square to) {
    if (app.puzzle.puzzle_state != PuzzleState::Solving || app.puzzle.current_puzzle >= app.puzzle.puzzles.size())
        return Task::none();
    const auto read = read_puzzle_line(app.puzzle.puzzles[app.puzzle.current_puzzle]);
    const auto* line = std::get_if<PuzzleLine>(&read);
    if (!line || app.puzzle.puzzle_step >= line->moves.size()) return Task::none();

    // The move as its UCI text says it, so the chosen promotion piece counts.
    const chess::Position& before = app.puzzle.puzzle_board;
    const std::string uci =
        uci_move_text(before, promotion_for(before, from, to, app.search_tab.promotion_piece), from, to);
    const auto decoded = chess::decode_uci(uci);
    const chess::Move move{from, to, decoded ? decoded->promotion : chess::PieceKind::None};
    const bool legal = chess::is_legal(before, move);
    // Any legal mate solves the puzzle, as on Lichess, even when the stored
    // line would go on.
    const bool mating = legal && chess::is_checkmate(chess::play(before, move));
    if (!mating && move != line->moves[app.puzzle.puzzle_step]) {
        return refuse_move(app);
    }

    const std::string english = play_on_puzzle_board(app, move);
    app.marks.last_move = MoveSquares{from, to};
    ++app.puzzle.puzzle_step;
    if (mating || app.puzzle.puzzle_step >= line->moves.size()) {
        Task task = sound_if_on(app, move_sound_kind(app.puzzle.puzzle_board, english));
        return task.then(finish_puzzle(app));
    }

    Task task = sound_if_on(app, sound_without_mate(app.puzzle.puzzle_board, english));
    const chess::Move reply = line->moves[app.puzzle.puzzle_step];
    app.marks.last_move = MoveSquares{reply.from, reply.to};
    const std::string reply_san = play_on_puzzle_board(app, reply);
    ++app.puzzle.puzzle_step;
    set_translated_status(app, {status_key("correct_move")});
    // The pause lets the user's move sound first without holding up the GUI.
    task.then(sound_if_on(app, sound_without_mate(app.puzzle.puzzle_board, reply_san), kReplySoundDelayMs));
    // A stored line that ends on the opponent's move has nothing left to solve.
    if (app.puzzle.puzzle_step >= line->moves.size()) return task.then(finish_puzzle(app));
    return after_position_change(app, std::move(task));
}

}  // namespace corvane
