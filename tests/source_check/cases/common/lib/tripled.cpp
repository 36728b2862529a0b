/*
 * Computes three times the value as `doubled` plus the value once more.
 */
#include "shared.h"

namespace cases {

int tripled(Piece piece) { return doubled(piece) + piece.value; }

}  // namespace cases
