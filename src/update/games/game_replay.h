#pragma once
// Putting whole games on the board for replay, and the computer's reply when
// the user plays against explorer or library lines (VsPgn).

#include <cstddef>
#include <string_view>

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// What the status line says when no game of the database continues from the
// position and the computer has no reply.
inline constexpr std::string_view kEndOfLineStatus = "End of the database line: no game continues from here.";

// The computer's move in VsPgn: plays `reference_top_move` when it is the
// computer's turn and the move reads and is legal; nothing otherwise. A
// running engine is told the new position; it is not restarted.
[[nodiscard]] Task check_and_make_pgn_move(App& app);

// Opens game `index` of `game_list` rewound to its start, the whole game
// waiting on the redo lists; nothing when the index is out of range. The task
// is what follows the new position (`after_position_change`).
[[nodiscard]] Task open_library_game(App& app, std::size_t index);

// Loads the first game of `pgn_text` for replay (a downloaded master game),
// with the task that follows the new position; nothing when the text holds no
// game.
[[nodiscard]] Task load_game_for_replay(App& app, std::string_view pgn_text);

}  // namespace corvane
