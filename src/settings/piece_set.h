#pragma once
// The image files of a piece set.

#include <string>
#include <vector>

#include "settings/settings_enums.h"

namespace corvane {

// The 12 SVG paths of `theme`, relative to the working directory, in the
// order white pawn, rook, knight, bishop, queen, king, then the same for black.
[[nodiscard]] std::vector<std::string> piece_set_handles(PieceTheme theme);

}  // namespace corvane
