#pragma once
// The numbers of a game's moves. They follow the game's first position: the
// full-move number it carries and whose move comes first, so a game that
// starts with Black to move reads "12... e5 13. d4" as its PGN does, not
// "1. e5 d4".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/position.h"

namespace corvane {

// What a puzzle that starts with Black to move keeps in White's place at the
// head of its move lists, so that its plies line up with full moves.
inline constexpr std::string_view white_placeholder = "...";

struct MoveNumbers {
    std::uint32_t first = 1;   // the full-move number of the list's first ply
    bool black_first = false;  // the list's first ply is Black's move

    // True when ply `ply` (0 = the list's first) is White's move.
    [[nodiscard]] bool is_white(std::size_t ply) const { return (ply + (black_first ? 1 : 0)) % 2 == 0; }
    // The full-move number ply `ply` belongs to.
    [[nodiscard]] std::uint32_t number(std::size_t ply) const {
        return first + static_cast<std::uint32_t>((ply + (black_first ? 1 : 0)) / 2);
    }

    friend bool operator==(const MoveNumbers&, const MoveNumbers&) = default;
};

// The numbering of a list of plies played from `first`. With
// `placeholder_first` the list opens with the `white_placeholder` standing in
// for White's move, so its first ply counts as White's. A full-move number of
// 0 (a FEN that says so) counts as 1.
[[nodiscard]] MoveNumbers move_numbers(const chess::Position& first, bool placeholder_first);

// The moves as a line of text numbered as PGN numbers them: "5. Nf3 Nc6 6. Bb5",
// or "5...Nc6 6. Bb5" when it starts with Black's move; `first_ply` is the
// ply of the first move in the game's list. Empty for no moves.
[[nodiscard]] std::string numbered_line(const std::vector<std::string>& moves, std::size_t first_ply,
                                        MoveNumbers numbers);

}  // namespace corvane
