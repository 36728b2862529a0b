/*
 * Turns a game's first position into a MoveNumbers and uses it to write plies as one PGN-numbered
 * line.
 */
#include "board/move_numbers.h"

#include <algorithm>

#include <fmt/format.h>

namespace corvane {

MoveNumbers move_numbers(const chess::Position& first, bool placeholder_first) {
    return {std::max<std::uint32_t>(first.fullmove_number(), 1),
            first.side_to_move() == chess::Color::Black && !placeholder_first};
}

std::string numbered_line(const std::vector<std::string>& moves, std::size_t first_ply, MoveNumbers numbers) {
    std::string text;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::size_t ply = first_ply + i;
        if (!text.empty()) text += ' ';
        // With numbers {5, black_first} and first_ply 0, Nc6 is Black's and first in the list,
        // giving "5...Nc6"; Bb5 at ply 1 is White's move 6, giving "6. Bb5".
        if (numbers.is_white(ply))
            text += fmt::format("{}. {}", numbers.number(ply), moves[i]);
        else if (i == 0)
            text += fmt::format("{}...{}", numbers.number(ply), moves[i]);
        else
            text += moves[i];
    }
    return text;
}

}  // namespace corvane
