/*
 * Defines `cases::doubled` as twice the piece's `value`.
 */
#include "shared.h"

namespace cases {

int doubled(Piece piece) { return 2 * piece.value; }

}  // namespace cases
