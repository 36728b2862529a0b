/*
 * Loads the first game of pasted PGN text onto the board and stores every parsed game as the
 * library. `load_move_line` reads the paste, takes the player names from its tags, restarts the
 * game at the first game's start position and plays its SAN moves through `push_move` until one
 * cannot be parsed. It then builds the status from that stop point and any FEN-tag faults, rewinds
 * so the game waits on the redo stacks, and hands all games to `set_game_moves`. `set_game_moves`
 * fills the library and game list and then renames the opening.
 */
#include "update/board/game_loading.h"

#include <fmt/format.h>

#include <cassert>

#include "chess/san.h"
#include "core/game_numbers.h"
#include "games/pgn_games.h"
#include "text/text_split.h"
#include "update/board/after_position_change.h"
#include "update/board/game_navigation.h"
#include "update/board/opening_names.h"
#include "update/board/status_line.h"

namespace corvane {

namespace {

// For example, "Carlsen" with "2830" gives "Carlsen (2830)"; an empty rating leaves the name
// unchanged.
std::string with_rating(const std::string& name, const std::string& rating) {
    return rating.empty() ? name : fmt::format("{} ({})", name, rating);
}

}  // namespace

// One faulty game is named with its reason; several are counted, and the first one and its reason
// are still given.
StatusPiece fen_faults_status(const PgnFenFaults& faults) {
    if (faults.count == 1)
        return status_key("library_fen_unreadable",
                          {{"game", std::to_string(faults.first)}, {"reason", faults.reason}});
    return status_key("library_fen_unreadable_many", {{"count", std::to_string(faults.count)},
                                                      {"game", std::to_string(faults.first)},
                                                      {"reason", faults.reason}});
}

PastedPlayers pasted_players(std::string_view text) {
    const PgnPlayerTags tags = read_pgn_players(text);
    return {with_rating(tags.white.value_or("White Player"), tags.white_elo),
            with_rating(tags.black.value_or("Black Player"), tags.black_elo)};
}

Task load_move_line(App& app) {
    // Text that is only whitespace counts as empty, so the reader is never called for it.
    if (trim(app.library.paste_text).empty()) {
        set_translated_status(app, {status_key("library_paste_first")});
        return Task::none();
    }
    PgnTextGames read = read_pgn_text_games(app.library.paste_text);
    std::vector<PgnGame>& games = read.games;
    // The game on the board and its players stay; the status says why.
    if (games.empty()) {
        // When every game was dropped for its FEN tag, the FEN faults explain the empty result;
        // otherwise the generic no-game message is shown.
        set_translated_status(app, {read.fen_faults.count > 0 ? fen_faults_status(read.fen_faults)
                                                              : status_key("analyze_no_game")});
        return Task::none();
    }
    const PgnGame& first = games.front();

    const PastedPlayers players = pasted_players(app.library.paste_text);
    app.game.white_name = players.white;
    app.game.black_name = players.black;
    app.game.game_result_text = first.game.result;
    // Switching to Analysis also drops the trainer's book candidates and the reference squares,
    // which belong to the old position and mode.
    app.board_mode = BoardMode::Analysis;
    app.view.training_shown = false;
    app.view.course_shown = false;
    app.books.book_candidates.clear();
    app.reference.reference_next_squares.clear();
    // The game is restarted before any move is parsed, because each SAN is read against the board
    // it leads from.
    start_game(app, start_position(first.game));

    // The reader keeps only moves that play in order, so every one is legal
    // here; a later move after an unreadable one would be the wrong side's.
    for (const std::string& text : first.game.moves) {
        const auto move = chess::parse_san(app.game.board, text);
        // Stops at the first failure instead of skipping it, since every later move would be read
        // against the wrong position.
        if (!move) break;
        push_move(app, *move, text, 0.0f);
    }
    if (first.stopped_at) {
        // Numbered as the game numbers its moves: from its first position.
        const MoveNumbers numbers = game_move_numbers(app.game);
        const std::size_t ply = first.stopped_index;
        // White's ply is written with ". " after the number and Black's with "...", so the text
        // reads like "5. Nf3" or "5...Nc6".
        set_status(app, fmt::format("Stopped before {}{}{}: not a legal move there; the moves before it are loaded.",
                                    numbers.number(ply), numbers.is_white(ply) ? ". " : "...", *first.stopped_at));
    } else {
        // An empty status replaces any earlier message, so no stale text stays when the whole game
        // loaded.
        set_status(app, {});
    }
    if (read.fen_faults.count > 0) {
        // A space separates the FEN note from a stop message only when such a message is already
        // there.
        if (!app.status.status_text.empty()) append_status(app, status_literal(" "));
        append_status(app, fen_faults_status(read.fen_faults));
    }
    // Rewinding runs after all moves are pushed, so the whole game sits on the redo stacks and
    // stepping forward replays it.
    rewind_to_start(app);

    std::vector<LibraryGame> library;
    library.reserve(games.size());
    // The games are moved out of `read`, which is not used after this.
    for (auto& game : games) library.push_back(std::move(game.game));
    set_game_moves(app, std::move(library));
    return after_position_change(app);
}

// The copy for the game list is made here, on the calling thread.
void set_game_moves(App& app, std::vector<LibraryGame> games) {
    std::vector<LibraryGame> listed = games;
    set_game_moves(app, std::move(games), std::move(listed));
}

void set_game_moves(App& app, std::vector<LibraryGame> games, std::vector<LibraryGame> listed) {
    assert(listed.size() == games.size());
    app.library.library_games = std::move(games);
    app.library.game_list = std::move(listed);
    // Runs after both lists are replaced, so the opening name and the reference statistics it may
    // refresh are based on the new library.
    update_opening_name(app);
}

}  // namespace corvane
