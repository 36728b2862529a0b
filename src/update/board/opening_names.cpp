#include "update/board/opening_names.h"

#include <algorithm>
#include <cctype>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/position_key.h"
#include "core/game_numbers.h"
#include "text/text_split.h"
#include "update/board/engine_control.h"
#include "update/board/reference_stats.h"

namespace corvane {

namespace {

// Marks the move that led to the shown position: the one legal move from the
// position before it, or nothing at the start (or when none leads there). In
// Puzzle mode the puzzle steps mark their own moves.
void mark_last_move_target(App& app) {
    if (app.board_mode == BoardMode::Puzzle) return;
    app.marks.last_move = {};
    if (app.game.history.size() < 2) return;
    const Position& before = app.game.history[app.game.history.size() - 2];
    const Position& shown = app.game.history.back();
    for (const chess::Move& move : chess::legal_moves(before)) {
        if (chess::play(before, move) == shown) {
            app.marks.last_move = MoveSquares{move.from, move.to};
            return;
        }
    }
}

// The dictionary's name of the newest position of the game it holds.
const std::string* dictionary_name(const App& app) {
    for (auto it = app.game.history.rbegin(); it != app.game.history.rend(); ++it) {
        const std::string fen = chess::to_fen(*it);
        const auto fields = split(fen, ' ');
        if (fields.size() < 4) continue;
        const std::string two = std::string(fields[0]) + " " + std::string(fields[1]);
        const std::string three = two + " " + std::string(fields[2]);
        for (const std::string& key : {three + " " + std::string(fields[3]), three + " -", two})
            if (auto hit = app.openings.opening_dictionary.find(key); hit != app.openings.opening_dictionary.end())
                return &hit->second;
    }
    return nullptr;
}

// The table's lines are move texts from the standard start; the same moves
// played from another position are another game.
bool starts_at_standard_position(const App& app) {
    return chess::position_key(first_position(app.game)) == chess::position_key(Position::start());
}

}  // namespace

void update_opening_name(App& app) {
    mark_last_move_target(app);
    if (app.game.san_moves.empty()) {
        app.openings.opening_name_text.clear();
    } else if (!starts_at_standard_position(app)) {
        const std::string* reached = dictionary_name(app);
        app.openings.opening_name_text = reached ? *reached : std::string();
    } else {
        std::string game;
        for (const auto& move : app.game.san_moves) {
            if (!game.empty()) game += ' ';
            game += move;
        }
        app.openings.opening_name_text = opening_name_for_moves(app.openings.opening_lines, game);
    }
    app.reference.reference_next_squares.clear();
    app.reference.reference_game_lines.clear();
    app.reference.reference_move_rows.clear();
    app.reference.reference_summary.clear();
    if (app.board_mode != BoardMode::Puzzle) {
        app.reference.reference_top_move.clear();
        if (!app.explorer.explorer_shown) reference_db_stats(app);
    }
}

void name_from_dictionary(App& app) {
    const std::string* found = dictionary_name(app);
    if (found && !found->empty())
        app.openings.opening_name_text = *found;
    else if (app.game.history.size() < 2)
        app.openings.opening_name_text = "Starting Position";
}

Task explorer_follow_up(const App& app) {
    if (app.board_mode != BoardMode::Analysis && app.board_mode != BoardMode::VsPgn) return Task::none();
    if (app.explorer.explorer_shown) return Task::deferred(msg::RequestExplorer{});
    return Task::deferred(msg::PgnReplyDue{});
}

Task lookup_opening_by_fen(App& app) {
    name_from_dictionary(app);
    Task task = send_position_to_engine(app);
    return task.then(explorer_follow_up(app));
}

}  // namespace corvane
