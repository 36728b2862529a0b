#include "core/game_numbers.h"

namespace corvane {

const Position& first_position(const GameOnBoard& game) {
    return game.history.empty() ? game.board : game.history.front();
}

MoveNumbers game_move_numbers(const GameOnBoard& game) {
    // The first move of the whole line, played or taken back.
    const std::string* first_move = !game.display_moves.empty()        ? &game.display_moves.front()
                                    : !game.display_moves_redo.empty() ? &game.display_moves_redo.back()
                                                                       : nullptr;
    return move_numbers(first_position(game), first_move && *first_move == white_placeholder);
}

}  // namespace corvane
