#pragma once
// Which sound a move gets.

#include <string_view>

#include "board/sound.h"
#include "chess/position.h"

namespace corvane {

// Checkmate on the board or "#" in the SAN gives Checkmate; else the side to
// move in check or "+" gives Check; else "x" gives Capture; else OnePiece.
[[nodiscard]] SoundKind move_sound_kind(const chess::Position& after, std::string_view san);

}  // namespace corvane
