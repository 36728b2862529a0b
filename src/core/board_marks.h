#pragma once
// What is drawn on the board besides the pieces: squares, moves and arrows.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

using Square = std::uint8_t;

// The two squares of a move or an arrow.
struct MoveSquares {
    Square from = 0;
    Square to = 0;
    friend bool operator==(const MoveSquares&, const MoveSquares&) = default;
};

// A move or arrow drawn on the board; absent when it is off.
using MoveMark = std::optional<MoveSquares>;

// The hint: the square of the piece to move, then also the move itself.
struct HintMark {
    std::optional<Square> square;
    std::optional<MoveSquares> move;
    friend bool operator==(const HintMark&, const HintMark&) = default;
};

// A right-button arrow being drawn: where it started and where it points now.
struct ArrowDraft {
    Square start = 0;
    Square current = 0;
};

// What is marked on the board: the selected square, the last move, the
// hint, an arrow being drawn and the user's arrows.
struct BoardMarks {
    std::optional<Square> selection;
    MoveMark last_move;  // the move that led to the shown position
    HintMark hint_squares;
    std::optional<ArrowDraft> arrows_state;
    std::vector<std::pair<Square, Square>> user_arrows;
};

}  // namespace corvane
