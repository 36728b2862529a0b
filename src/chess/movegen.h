#pragma once
// Legal move generation and the check tests built on it.

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "chess/bitboard.h"
#include "chess/move.h"
#include "chess/position.h"

namespace corvane::chess {

// A fixed-capacity list of moves on the stack. The capacity covers every position the readers
// accept (at most 16 pieces and 8 pawns a side: 15 pieces of up to 27 moves, the king, castling).
class MoveList {
public:
    static constexpr std::size_t kCapacity = 416;

    MoveList() {}  // the slots stay uninitialised: filling them is the generator's job
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] const Move* begin() const { return storage_.moves; }
    [[nodiscard]] const Move* end() const { return storage_.moves + size_; }
    [[nodiscard]] const Move& operator[](std::size_t i) const { return storage_.moves[i]; }
    [[nodiscard]] bool contains(Move m) const {
        for (const Move& x : *this)
            if (x == m) return true;
        return false;
    }
    void push_back(Move m) {
        assert(size_ < kCapacity);
        storage_.moves[size_++] = m;
    }

private:
    union Storage {
        Storage() {}
        Move moves[kCapacity];
    } storage_;
    std::size_t size_ = 0;
};

// Every legal move of the side to move.
[[nodiscard]] MoveList legal_moves(const Position& pos);
// The number of legal moves (faster than building the list).
[[nodiscard]] std::size_t count_legal_moves(const Position& pos);
// Whether the side to move has at least one legal move.
[[nodiscard]] bool has_legal_move(const Position& pos);
// Whether the move is legal in the position (any value is accepted and checked).
[[nodiscard]] bool is_legal(const Position& pos, Move m);

// Whether a move that the piece may make by its own rules (no castling) leaves the mover's king
// unattacked; the fast last step of the SAN reader.
[[nodiscard]] bool leaves_king_safe(const Position& pos, Move m);

// Pieces of colour `by` that attack the square, with the given occupancy.
[[nodiscard]] Bitboard attackers_to(const Position& pos, Square s, Color by, Bitboard occupied);
[[nodiscard]] inline Bitboard attackers_to(const Position& pos, Square s, Color by) {
    return attackers_to(pos, s, by, pos.occupied());
}
// Whether the king of the side to move is attacked.
[[nodiscard]] bool in_check(const Position& pos);
[[nodiscard]] bool is_checkmate(const Position& pos);
[[nodiscard]] bool is_stalemate(const Position& pos);
// Whether a legal move leaves the opponent's king attacked (computed without playing it).
[[nodiscard]] bool gives_check(const Position& pos, Move m);

// Kinds of a move in the position it is played in; the move need not be legal.
[[nodiscard]] bool is_castling(const Position& pos, Move m);
[[nodiscard]] bool is_en_passant(const Position& pos, Move m);
// Captures include en passant.
[[nodiscard]] bool is_capture(const Position& pos, Move m);

}  // namespace corvane::chess
