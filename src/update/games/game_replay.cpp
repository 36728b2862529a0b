#include "update/games/game_replay.h"

#include <algorithm>
#include <map>
#include <string>

#include "board/notation.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "games/pgn_games.h"
#include "update/board/after_position_change.h"
#include "update/board/game_navigation.h"
#include "update/board/sound_cues.h"
#include "update/board/status_line.h"

namespace corvane {

namespace {

// Plies of a game without comments marked as opening theory.
constexpr std::size_t kBookPlies = 10;

bool computer_to_move(const App& app) {
    return app.board_mode == BoardMode::VsPgn && app.player_side != PlayerSide::BothSides &&
           app.game.board.side_to_move() != app.engine_game_color;
}

// The board as a fresh game in Analysis mode on `start`, with the marks of
// the old game gone.
void start_replay(App& app, const Position& start, bool clear_last_move) {
    app.board_mode = BoardMode::Analysis;
    app.view.panel_tab = PanelTab::Notation;
    app.marks.user_arrows.clear();
    app.marks.arrows_state.reset();
    app.marks.hint_squares = {};
    app.engine.analysis.engine_arrows[0].reset();
    if (clear_last_move) app.marks.last_move.reset();

    app.game.board = start;
    app.game.start_line(app.game.board);
    // A main line kept from the old game would come back over the new one.
    app.game.saved_main_game.reset();
}

// Plays the game's moves from its start, shown on the board, then takes them
// all back so the game waits on the redo lists. The moves stop at the first
// one that does not play: any later move would be tried by the wrong side.
void play_then_rewind(App& app, const std::vector<std::string>& moves) {
    const Position start = app.game.board;
    for (const std::string& text : moves) {
        const auto move = chess::parse_san(app.game.board, text);
        if (!move) break;
        push_move(app, *move, text, 0.0f);
    }
    app.game.board = start;
    rewind_to_start(app);
}

// A comment or variation is written after the move it belongs to (a
// variation is another choice for that move), so the number of moves read
// before it is one more than that move's ply. A comment before the first move
// goes with the first move, ahead of that move's own.
std::map<std::size_t, std::string> by_ply(const PlyTexts& by_count, bool join) {
    std::map<std::size_t, std::string> out;
    for (const auto [count, text] : by_count) {
        std::string& slot = out[count == 0 ? 0 : count - 1];
        if (slot.empty()) {
            slot = text;
        } else if (join) {
            slot += ' ';
            slot += text;
        } else {
            slot = text;
        }
    }
    return out;
}

}  // namespace

Task check_and_make_pgn_move(App& app) {
    Task task = Task::print("CHECK_AND_MAKE_PGN_MOVE CALLED");
    if (!computer_to_move(app)) return task;
    // No game goes on from here: the computer has no reply, and says so.
    if (app.reference.reference_top_move.empty()) {
        set_status(app, std::string(kEndOfLineStatus));
        return task;
    }
    const auto move = chess::parse_san(app.game.board, app.reference.reference_top_move);
    if (!move || !chess::is_legal(app.game.board, *move)) return task;

    const std::string uci = chess::to_uci(*move);
    std::string display = move_san(app.game.board, uci, app.locale.translations, app.locale.language)
                              .value_or(app.reference.reference_top_move);
    app.marks.last_move = MoveSquares{move->from, move->to};
    app.game.clear_redo();
    app.game.push_position(chess::play(app.game.board, *move), std::move(display), app.reference.reference_top_move,
                           app.engine.analysis.evaluation);
    return task.then(after_position_change(app, move_sound(app, app.game.san_moves.back())));
}

Task open_library_game(App& app, std::size_t index) {
    if (index >= app.library.game_list.size()) return Task::none();
    const LibraryGame& game = app.library.game_list[index];

    start_replay(app, start_position(game), /*clear_last_move=*/true);
    app.game.move_labels = by_ply(game.comments, /*join=*/true);
    app.game.saved_lines = by_ply(game.variations, /*join=*/false);
    play_then_rewind(app, game.moves);
    if (app.game.move_labels.empty()) {
        const std::size_t plies = std::min(kBookPlies, app.game.redo_history.size());
        for (std::size_t ply = 0; ply < plies; ++ply) app.game.move_labels[ply] = "📖 Book";
    }
    app.engine.analysis.eval_text.clear();
    app.engine.analysis.best_move.clear();
    // The engine gets the start position and the explorer is asked about it,
    // so the Reference DB pane shows the start before the first step.
    return after_position_change(app);
}

Task load_game_for_replay(App& app, std::string_view pgn_text) {
    std::vector<LibraryGame> games = parse_pgn_games(pgn_text);
    if (games.empty()) return Task::none();
    const LibraryGame& game = games.front();

    app.game.game_result_text = game.result;
    start_replay(app, start_position(game), /*clear_last_move=*/false);
    app.game.move_labels.clear();
    app.game.saved_lines.clear();
    play_then_rewind(app, game.moves);
    return after_position_change(app);
}

}  // namespace corvane
