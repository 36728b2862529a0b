#include "update/board/board_input_update.h"

#include <algorithm>

#include "board/notation.h"
#include "chess/fen.h"
#include "chess/uci_move.h"
#include "update/board/after_position_change.h"
#include "update/board/book_moves.h"
#include "update/board/engine_control.h"
#include "update/board/game_loading.h"
#include "update/board/game_navigation.h"
#include "update/board/move_check.h"
#include "update/board/opening_names.h"
#include "update/board/sound_cues.h"
#include "update/board/status_line.h"

namespace corvane {

namespace {

void clear_user_arrows(App& app) {
    app.marks.user_arrows.clear();
    app.marks.arrows_state.reset();
}

// A uniform choice among the book candidates, read as a legal move of the
// board; nothing without candidates or when the chosen one does not play.
std::optional<chess::Move> random_book_move(const App& app) {
    if (app.books.book_candidates.empty()) return std::nullopt;
    const std::size_t pick = app.env().random_index(app.books.book_candidates.size());
    if (pick >= app.books.book_candidates.size()) return std::nullopt;
    const auto& candidate = app.books.book_candidates[pick];
    auto move = chess::parse_uci(app.game.board, candidate.uci, /*allow_king_takes_rook=*/true);
    if (!move) return std::nullopt;
    return *move;
}

// The computer's book move, played when a candidate plays; the candidates of
// the new position come with the step after the position change.
void play_book_reply(App& app, bool mark_last_move) {
    const auto move = random_book_move(app);
    if (!move) return;
    if (mark_last_move) app.marks.last_move = MoveSquares{move->from, move->to};
    push_move(app, *move, chess::to_uci(*move), app.engine.analysis.evaluation);
}

Task select_or_move(App& app, Square square) {
    if (app.marks.selection && *app.marks.selection != square) {
        const Square from = *app.marks.selection;
        app.marks.selection = {};
        return check_user_move(app, from, square);
    }
    if (app.marks.selection) {
        clear_user_arrows(app);
        app.marks.hint_squares.move.reset();
        return Task::none();
    }
    app.marks.user_arrows.clear();
    const Position& shown = app.board_mode == BoardMode::Puzzle ? app.puzzle.puzzle_board : app.game.board;
    const auto piece = shown.piece_at(square);
    const chess::Color to_move = shown.side_to_move();
    bool selectable = piece && piece->color == to_move;
    if (app.board_mode == BoardMode::Puzzle && app.puzzle.puzzle_state != PuzzleState::Solving) selectable = false;
    // A puzzle is solved by its solver's colour, whatever side is chosen for
    // games against the computer.
    const bool users_turn = app.board_mode == BoardMode::Puzzle
                                ? to_move == app.puzzle.puzzle_solver_color
                                : app.board_mode == BoardMode::Analysis ||
                                      app.board_mode == BoardMode::OpeningTrainer ||
                                      app.player_side == PlayerSide::BothSides || to_move == app.engine_game_color;
    if (selectable && users_turn) {
        app.marks.selection = square;
        app.marks.hint_squares.square.reset();
    } else {
        app.marks.selection = {};
    }
    return Task::none();
}

PanelTab panel_for(BoardMode mode) {
    switch (mode) {
    case BoardMode::VsPgn: return PanelTab::ReferenceDb;
    case BoardMode::Puzzle: return PanelTab::SearchPuzzles;
    default: return PanelTab::Notation;
    }
}

}  // namespace

Task handle(App& app, msg::SquareClicked& message) {
    if (message.square > 63) return Task::none();
    return select_or_move(app, message.square);
}

// The click's selection rules do not apply to a drag; the move judge decides.
Task handle(App& app, msg::BoardPieceDropped& message) {
    if (app.board_mode == BoardMode::Puzzle && app.puzzle.puzzle_state != PuzzleState::Solving) return Task::none();
    if (message.from > 63 || message.to > 63) return Task::none();
    app.marks.selection = {};
    return check_user_move(app, message.from, message.to);
}

Task handle(App& app, msg::ArrowStart& message) {
    app.marks.arrows_state = ArrowDraft{message.square, message.square};
    return Task::none();
}

Task handle(App& app, msg::ArrowMove& message) {
    if (app.marks.arrows_state) app.marks.arrows_state->current = message.square;
    return Task::none();
}

Task handle(App& app, msg::ArrowEnd& message) {
    if (!app.marks.arrows_state) return Task::none();
    const std::pair<Square, Square> arrow{app.marks.arrows_state->start, message.square};
    const auto drawn = std::find(app.marks.user_arrows.begin(), app.marks.user_arrows.end(), arrow);
    if (drawn != app.marks.user_arrows.end())
        app.marks.user_arrows.erase(drawn);
    else
        app.marks.user_arrows.push_back(arrow);
    app.marks.arrows_state.reset();
    return Task::none();
}

Task handle(App& app, msg::ClearArrows&) {
    clear_user_arrows(app);
    app.marks.hint_squares.move.reset();
    return Task::none();
}

Task handle(App& app, msg::PlayUciMove& message) {
    if (app.board_mode == BoardMode::Puzzle) return Task::none();
    const auto move = read_move_text(app.game.board, message.text);
    if (!move) return Task::none();
    const Position after = chess::play(app.game.board, *move);
    if (!app.game.redo_history.empty() && after == app.game.redo_history.back())
        return Task::deferred(msg::StepForward{});
    if (!app.game.redo_history.empty()) app.game.keep_replaced_continuation();

    // A SAN text is kept as given; a UCI text (the engine's line buttons) is
    // stored as SAN so the opening lookup can read it.
    const std::string uci = chess::to_uci(*move);
    const bool given_as_san = uci != message.text;
    const std::string san =
        given_as_san ? message.text
                     : move_san(app.game.board, uci, app.locale.translations, Language::English).value_or(message.text);
    std::string display =
        move_san(app.game.board, uci, app.locale.translations, app.locale.language).value_or(message.text);

    app.marks.last_move = MoveSquares{move->from, move->to};
    app.marks.selection = {};
    app.game.clear_redo();
    // The evaluation keeps the lists in step; the engine refines it later.
    app.game.push_position(after, std::move(display), san, app.engine.analysis.evaluation);
    return after_position_change(app, move_sound(app, san));
}

// The sound plays even with nothing left to take back, so the key always answers.
Task handle(App& app, msg::TakeBack&) {
    (void)app.game.take_back_one();
    app.engine.analysis.clear();
    return after_position_change(app, sound_if_on(app, SoundKind::OnePiece));
}

Task handle(App& app, msg::GoToMove& message) {
    const std::size_t current = app.game.display_moves.size();
    const std::size_t ply = message.ply;
    Task heard;
    if (ply != current) {
        heard = sound_if_on(app, SoundKind::OnePiece);
        if (ply < current) {
            for (std::size_t i = 0; i < current - ply; ++i) app.game.take_back_one();
        } else {
            for (std::size_t i = 0; i < ply - current && app.game.step_forward_one(); ++i) {}
        }
        app.game.board = app.game.history.back();
    }
    heard.then(
        move_sound(app, app.game.san_moves.empty() ? std::string_view() : std::string_view(app.game.san_moves.back())));
    return after_position_change(app, std::move(heard));
}

Task handle(App& app, msg::NewGame&) {
    // The puzzle keeps its own board: a new game here is no new puzzle.
    start_game(app, Position::start());
    clear_user_arrows(app);
    app.marks.hint_squares.move.reset();
    refresh_book_moves(app);
    Task heard;
    if (app.engine_game_color == chess::Color::Black) {
        play_book_reply(app, /*mark_last_move=*/true);
        heard = pick_random_book_move(app);
    }
    return after_position_change(app, std::move(heard));
}

Task handle(App& app, msg::SetBoardMode& message) {
    const BoardMode previous = app.board_mode;
    const BoardMode mode = message.mode;
    app.board_mode = mode;
    clear_user_arrows(app);
    app.marks.hint_squares.move.reset();
    app.engine.analysis.engine_arrows[0].reset();
    app.engine.analysis.best_move.clear();
    app.marks.last_move.reset();
    app.view.panel_tab = panel_for(mode);

    if (mode == BoardMode::Puzzle) {
        // What the other mode said (a review's result, say) is not about the
        // puzzle, nor is the engine's word on the old board: its reports are
        // not shown in Puzzle mode, so nothing would replace it. Nor are the
        // old game's moves and opening: the lists start again at the puzzle's
        // board, as a loaded puzzle starts them.
        if (previous != BoardMode::Puzzle) {
            set_status(app, {});
            app.engine.analysis.reset();
            start_game(app, app.puzzle.puzzle_board);
        }
        return after_position_change(app);
    }
    if (previous == BoardMode::Puzzle) {
        start_game(app, app.puzzle.puzzle_board);
        app.engine.analysis.reset();
    }
    Task task;
    if (!app.engine.engine_stopped) task = stop_engine(app);
    clear_user_arrows(app);
    app.reference.reference_next_squares.clear();
    app.engine.analysis.clear();
    set_status(app, {});
    app.marks.selection = {};

    switch (mode) {
    case BoardMode::VsEngine:
        if (engine_file_present(app.env(), app.engine.engine_launch.engine_path)) {
            // A new launch number restarts the engine even on an unchanged position.
            app.engine.engine_launch.fen = normalize_fen(chess::to_fen(app.game.board));
            ++app.engine.engine_launch.launch_counter;
            app.engine.engine_stopped = false;
        } else {
            refresh_book_moves(app);
        }
        break;
    case BoardMode::Analysis: refresh_book_moves(app); break;
    case BoardMode::OpeningTrainer:
        refresh_book_moves(app);
        if (app.game.board.side_to_move() != app.engine_game_color) play_book_reply(app, /*mark_last_move=*/false);
        break;
    case BoardMode::VsPgn:
    case BoardMode::Puzzle: break;
    }
    return task.then(after_position_change(app));
}

Task handle(App& app, msg::SetShowEvalBar& message) {
    app.view.eval_bar_shown = message.on;
    return Task::none();
}

Task handle(App& app, msg::SetShowHints& message) {
    app.view.hints_shown = message.on;
    return Task::none();
}

Task handle(App& app, msg::SetTrainingArrows& message) {
    app.view.training_shown = message.on;
    return Task::none();
}

Task handle(App& app, msg::SetCourseMode& message) {
    app.view.course_shown = message.on;
    return Task::none();
}

Task handle(App& app, msg::TogglePanel&) {
    app.view.panel_shown = !app.view.panel_shown;
    return Task::none();
}

Task handle(App& app, msg::PasteTextChanged& message) {
    app.library.paste_text = std::move(message.text);
    return Task::none();
}

Task handle(App& app, msg::AnalyzePastedPgn&) { return load_move_line(app); }

}  // namespace corvane
