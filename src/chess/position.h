#pragma once
// Position: a chess position as a cheap value (piece bitboards, side to move, castling rights,
// en-passant square, move counters). Build one with Position::start() or parse_fen (fen.h).

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>

#include "chess/bitboard.h"
#include "chess/move.h"
#include "chess/result.h"
#include "chess/types.h"

namespace corvane::chess {

using CastlingRights = std::uint8_t;
inline constexpr CastlingRights kWhiteKingside = 1;
inline constexpr CastlingRights kWhiteQueenside = 2;
inline constexpr CastlingRights kBlackKingside = 4;
inline constexpr CastlingRights kBlackQueenside = 8;
inline constexpr CastlingRights kAllCastling = 15;

enum class CastlingSide : std::uint8_t { Kingside, Queenside };

[[nodiscard]] constexpr CastlingRights castling_right(Color c, CastlingSide side) {
    return static_cast<CastlingRights>((side == CastlingSide::Kingside ? 1 : 2) << (2 * index(c)));
}

class Position;
Result<Position> parse_fen(std::string_view text);

class Position {
public:
    // The standard start position, White to move.
    Position();
    [[nodiscard]] static Position start() { return Position(); }

    // The piece on a square (0..63), or nothing for an empty square.
    [[nodiscard]] std::optional<Piece> piece_at(Square s) const {
        assert(is_valid_square(s));
        const std::uint8_t code = board_[s];
        if (code == kEmpty) return std::nullopt;
        return Piece{static_cast<Color>(code >> 3), static_cast<PieceKind>(code & 7)};
    }
    // Kind on a square, PieceKind::None when empty.
    [[nodiscard]] PieceKind kind_at(Square s) const {
        assert(is_valid_square(s));
        return static_cast<PieceKind>(board_[s] & 7);
    }

    [[nodiscard]] Color side_to_move() const { return side_; }
    [[nodiscard]] CastlingRights castling_rights() const { return castling_; }
    [[nodiscard]] bool can_castle(Color c, CastlingSide side) const { return castling_ & castling_right(c, side); }
    // The square passed over by the double pawn push just played, whether or not a capture there
    // is possible; nothing after any other move.
    [[nodiscard]] std::optional<Square> en_passant_square() const {
        return ep_ == kNoSquare ? std::nullopt : std::optional<Square>(ep_);
    }
    [[nodiscard]] Square en_passant_raw() const { return ep_; }  // kNoSquare when none
    [[nodiscard]] std::uint32_t halfmove_clock() const { return halfmove_; }
    [[nodiscard]] std::uint32_t fullmove_number() const { return fullmove_; }

    [[nodiscard]] Bitboard occupied() const { return by_color_[0] | by_color_[1]; }
    [[nodiscard]] Bitboard pieces(Color c) const { return by_color_[index(c)]; }
    [[nodiscard]] Bitboard pieces(PieceKind k) const { return by_kind_[index(k)]; }
    [[nodiscard]] Bitboard pieces(Color c, PieceKind k) const { return by_color_[index(c)] & by_kind_[index(k)]; }
    [[nodiscard]] Square king_square(Color c) const { return lowest_square(pieces(c, PieceKind::King)); }

    // Plays a move that is legal here (see movegen.h); anything else is a programming error.
    void make_move(Move m);

    friend bool operator==(const Position&, const Position&) = default;

private:
    friend Result<Position> parse_fen(std::string_view text);
    static constexpr std::uint8_t kEmpty = 6;
    struct EmptyTag {};
    explicit Position(EmptyTag);

    void put(Square s, Color c, PieceKind k) {
        const Bitboard b = square_bb(s);
        by_kind_[index(k)] |= b;
        by_color_[index(c)] |= b;
        board_[s] = static_cast<std::uint8_t>(index(k) | (index(c) << 3));
    }
    void remove(Square s) {
        const std::uint8_t code = board_[s];
        const Bitboard b = square_bb(s);
        by_kind_[code & 7] &= ~b;
        by_color_[code >> 3] &= ~b;
        board_[s] = kEmpty;
    }

    std::array<Bitboard, 6> by_kind_{};
    std::array<Bitboard, 2> by_color_{};
    std::array<std::uint8_t, 64> board_{};
    Color side_ = Color::White;
    CastlingRights castling_ = 0;
    Square ep_ = kNoSquare;
    std::uint32_t halfmove_ = 0;
    std::uint32_t fullmove_ = 1;
};

// The position after a move that is legal in `pos` (check with is_legal, or take the move from
// legal_moves, parse_san or parse_uci).
[[nodiscard]] inline Position play(Position pos, Move m) {
    pos.make_move(m);
    return pos;
}

}  // namespace corvane::chess
