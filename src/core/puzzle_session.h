#pragma once
// The puzzles being solved and the puzzle database they come from.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chess/position.h"
#include "puzzles/puzzle.h"
#include "settings/settings_enums.h"

namespace corvane {

// Puzzle progress: a puzzle is being solved, was solved, or there is none.
enum class PuzzleState : std::uint8_t { Solving = 0, Solved = 1, Nothing = 2 };

// The found puzzles and where the user is in them.
struct PuzzleSession {
    std::vector<Puzzle> puzzles;
    std::size_t current_puzzle = 0;
    std::size_t puzzle_step = 1;
    chess::Position puzzle_board;
    std::string puzzle_fen;
    chess::Color puzzle_solver_color = chess::Color::White;
    PuzzleState puzzle_state = PuzzleState::Nothing;
    Language puzzle_tab_language{};
    std::string puzzle_index_text = "1";
    // Set with a wrong-move status: hides the best-move arrow in Puzzle mode
    // until the status changes (set_status).
    bool best_move_hidden = false;
    // Whether the current puzzle is a favourite; refreshed when the puzzle or
    // the favourites change, so the toolbar never queries the database.
    bool current_puzzle_is_favourite = false;
    // The ids of the favourite puzzles, read once in the background at start
    // and kept in step with every toggle, so no update asks the database.
    std::set<std::string> favorite_ids;
};

// The puzzle database: whether it is there, and its download.
struct PuzzleDatabaseState {
    bool puzzle_db_ready = false;
    // The puzzle CSV location read at start-up; a new one takes effect at the
    // next start.
    std::string puzzle_db_path;
    bool puzzle_db_downloading = false;
    std::string puzzle_db_progress_text;
    bool puzzle_db_unpacking = false;  // the progress is the unpacking's, after the download
    // Why the last download failed, shown on the prompt beside the retry.
    std::optional<std::string> puzzle_db_download_error;
};

}  // namespace corvane
