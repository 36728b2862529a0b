/*
 * Gives a game's start position, falling back to the standard start, and counts FEN faults.
 */
#include "games/library_game.h"

#include "chess/fen.h"

namespace corvane {

chess::Position start_position(const LibraryGame& game) {
    if (game.start_fen.empty()) return chess::Position::start();
    auto position = chess::parse_fen(game.start_fen);
    return position ? *position : chess::Position::start();
}

void PgnFenFaults::add(std::size_t number, std::string_view why) {
    // The first call always records; later calls replace the entry only for a lower number.
    if (count++ == 0 || number < first) {
        first = number;
        reason = why;
    }
}

}  // namespace corvane
