/*
 * Defines `cases::doubled` as twice what `batch_mate` returns for the piece.
 */
#include "shared.h"

namespace cases {

int doubled(Piece piece) { return 2 * batch_mate(piece); }

}  // namespace cases
