#include "update/engine/engine_update.h"

#include "board/move_sound.h"
#include "board/notation.h"
#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/uci_move.h"
#include "engine/uci_info.h"
#include "settings/settings_tab.h"
#include "settings/translations.h"
#include "text/number_format.h"
#include "update/board/after_position_change.h"
#include "update/board/book_moves.h"
#include "update/board/engine_control.h"
#include "update/board/game_navigation.h"
#include "update/board/opening_names.h"
#include "update/board/sound_cues.h"

namespace corvane {

namespace {

// The squares of a UCI text ("e2e4", "e7e8q").
std::optional<MoveSquares> uci_squares(std::string_view uci) {
    const auto move = chess::decode_uci(uci);
    if (!move) return std::nullopt;
    return MoveSquares{move->from, move->to};
}

// True when `position` has a legal move between the squares, whatever it promotes to.
bool has_legal_move(const Position& position, MoveSquares squares) {
    for (const chess::Move& move : chess::legal_moves(position))
        if (move.from == squares.from && move.to == squares.to) return true;
    return false;
}

// The first four fields of a FEN (placement, side, castling, en passant):
// what makes two FENs the same position for the engine.
std::string_view position_part(std::string_view fen) {
    std::size_t at = 0;
    for (int field = 0; field < 4 && at != std::string_view::npos; ++field) {
        at = fen.find(' ', at);
        if (at != std::string_view::npos && field < 3) ++at;
    }
    return fen.substr(0, at);
}

// The window's words for an engine that stopped without being asked.
std::string failure_text(const App& app, const EngineFailure& failure) {
    const Language language = app.locale.language;
    const auto with_detail = [&](const char* key) {
        const std::string text = tr(app.locale.translations, language, key);
        return failure.detail.empty() ? text : text + " (" + failure.detail + ")";
    };
    switch (failure.kind) {
    case EngineFailureKind::CannotStart:
        return tr(app.locale.translations, language, "engine_cannot_start") + " " + failure.detail;
    case EngineFailureKind::NoHandshake: return tr(app.locale.translations, language, "engine_no_answer");
    case EngineFailureKind::Exited: return with_detail("engine_exited");
    case EngineFailureKind::Crashed: return with_detail("engine_crashed");
    case EngineFailureKind::Unresponsive: return with_detail("engine_unresponsive");
    }
    return tr(app.locale.translations, language, "engine_exited");
}

// A finished game says how it ended; no move is suggested for it.
bool show_game_over(App& app) {
    if (!chess::legal_moves(app.game.board).empty()) return false;
    EngineAnalysis& analysis = app.engine.analysis;
    analysis.clear();
    if (chess::in_check(app.game.board)) {
        const bool white_won = app.game.board.side_to_move() == chess::Color::Black;
        analysis.eval_text = white_won ? "Checkmate: White wins" : "Checkmate: Black wins";
        analysis.evaluation = white_won ? 100.0f : -100.0f;
    } else {
        analysis.eval_text = "Stalemate: draw";
        analysis.evaluation = 0.0f;
    }
    return true;
}

bool engine_to_move(const App& app) {
    return app.board_mode == BoardMode::VsEngine && app.player_side != PlayerSide::BothSides &&
           app.game.board.side_to_move() != app.engine_game_color;
}

// The engine's move in a game against it; nothing when it is not legal here.
std::optional<Task> play_engine_move(App& app, const std::string& uci, chess::Move move) {
    if (!chess::is_legal(app.game.board, move)) return std::nullopt;
    const MoveSquares squares{move.from, move.to};
    // Decided before the move: a pawn changing file without a target takes en passant.
    const auto mover = app.game.board.piece_at(squares.from);
    const bool captures =
        app.game.board.piece_at(squares.to).has_value() ||
        (mover && mover->kind == chess::PieceKind::Pawn && chess::file_of(squares.from) != chess::file_of(squares.to));

    app.marks.last_move = squares;
    app.game.clear_redo();
    push_move(app, move, uci, app.engine.analysis.evaluation);
    // What was said about the position before the move goes with it.
    app.engine.analysis.clear();

    const SoundKind kind = move_sound_kind(app.game.board, {});
    Task task = after_position_change(app, sound_if_on(app, kind != SoundKind::OnePiece ? kind
                                                            : captures                  ? SoundKind::Capture
                                                                                        : SoundKind::OnePiece));
    show_game_over(app);
    return task;
}

}  // namespace

Task handle(App& app, msg::EngineRestartRequested&) {
    if (!app.engine.engine_stopped) return Task::none();
    if (!engine_file_present(app.env(), app.engine.engine_launch.engine_path)) {
        app.notice.fail("engine", tr(app.locale.translations, app.locale.language, "engine_not_found") + " " +
                                      app.engine.engine_launch.engine_path);
        return Task::none();
    }
    app.engine.engine_launch.engine_path = trimmed_engine_path(app.engine.engine_launch.engine_path);
    // The rules library writes the en-passant field in its normal form already.
    app.engine.engine_launch.fen = chess::to_fen(app.game.board);
    ++app.engine.engine_launch.launch_counter;
    app.engine.engine_stopped = false;
    return Task::none();
}

namespace {

// The engine is off. A close waiting for it to go can go on: save the window
// state, then close.
Task engine_gone(App& app, Task task, bool exiting) {
    if (!exiting && !app.window.exit_requested) return task;
    return Task::of(effect::WriteSettings{window_state_change(app.settings_tab), true});
}

}  // namespace

Task handle(App& app, msg::StopEngine&) { return engine_gone(app, stop_engine(app), false); }

Task handle(App& app, msg::EngineStopped& message) {
    // A stream that ended by itself has nothing left to stop.
    if (app.engine.engine_stopped && message.failure) return Task::none();
    Task task = stop_engine(app);
    if (message.failure) app.notice.fail("engine", failure_text(app, *message.failure));
    return engine_gone(app, std::move(task), message.exiting);
}

Task handle(App& app, msg::EngineReady& message) {
    app.engine.engine_sender = std::move(message.sender);
    app.notice.succeeded("engine");  // an earlier failure to start is out of date
    // The window was asked to close while the engine was starting.
    if (app.window.exit_requested)
        return Task::of(effect::SendToEngine{*app.engine.engine_sender, engine_exit_command});
    // The board moved on while the engine started: it must search what is shown.
    if (position_part(normalize_fen(chess::to_fen(app.game.board))) != position_part(app.engine.engine_launch.fen))
        return send_position_to_engine(app);
    return Task::none();
}

Task handle_engine_output(App& app, const EngineUpdate& update) {
    if (app.board_mode == BoardMode::Puzzle || app.engine.engine_stopped) return Task::none();
    // A report about a position that is no longer on the board is stale.
    if (!update.fen.empty() && position_part(update.fen) != position_part(normalize_fen(chess::to_fen(app.game.board))))
        return Task::none();
    if (show_game_over(app)) return Task::none();
    EngineAnalysis& analysis = app.engine.analysis;
    analysis.pv_lines = update.lines;
    if (update.score) {
        analysis.eval_text = score_text(*update.score);
        analysis.evaluation = score_bar_value(*update.score);
    }

    for (std::size_t k = 0; k < 3; ++k) {
        MoveMark& arrow = analysis.engine_arrows[k + 1];
        arrow.reset();
        if (k >= analysis.pv_lines.size()) continue;
        const auto squares = uci_squares(line_first_move(analysis.pv_lines[k]));
        if (squares && has_legal_move(app.game.board, *squares)) arrow = *squares;
    }

    if (!update.best_move) return Task::none();
    const auto best = chess::decode_uci(*update.best_move);
    if (!best) return Task::none();
    const MoveSquares squares{best->from, best->to};
    if (has_legal_move(app.game.board, squares)) {
        analysis.engine_arrows[0] = squares;
        if (engine_to_move(app))
            if (auto task = play_engine_move(app, *update.best_move, *best)) return std::move(*task);
    }
    analysis.best_move = *update.best_move;
    return Task::none();
}

Task handle(App& app, msg::EngineOutput& message) { return handle_engine_output(app, message.update); }

Task handle(App& app, msg::NewEngineGame&) {
    app.game.white_name = "White Player";
    app.game.black_name = "Black Player";
    // The old game's labels, side lines and saved main line go with it.
    // The puzzle keeps its own board for when Puzzle mode comes back.
    start_game(app, Position::start());
    app.marks.user_arrows.clear();
    app.marks.arrows_state.reset();
    app.marks.hint_squares = {};
    app.engine.analysis.reset();
    return after_position_change(app);
}

Task handle(App& app, msg::SetEngineGameColor& message) {
    if (message.color > 1) return Task::none();
    app.engine_game_color = message.color == 0 ? chess::Color::White : chess::Color::Black;
    if (engine_to_move(app)) return send_position_to_engine(app);
    return Task::none();
}

Task handle(App& app, msg::SetPlayerSide& message) {
    if (message.side > 2) return Task::none();
    app.player_side = PlayerSide(message.side);
    if (app.player_side != PlayerSide::BothSides)
        app.engine_game_color = message.side == 0 ? chess::Color::White : chess::Color::Black;
    Task task;
    switch (app.board_mode) {
    case BoardMode::VsEngine: task = send_position_to_engine(app); break;
    case BoardMode::OpeningTrainer: {
        const std::size_t positions = app.game.history.size();
        task = pick_random_book_move(app);
        if (app.game.history.size() != positions) task = after_position_change(app, std::move(task));
        break;
    }
    case BoardMode::VsPgn: return lookup_opening_by_fen(app);
    default: break;
    }
    if (app.player_side == PlayerSide::BothSides) {
        app.engine.analysis.engine_arrows[0].reset();
        app.engine.analysis.best_move.clear();
    }
    return task;
}

}  // namespace corvane
