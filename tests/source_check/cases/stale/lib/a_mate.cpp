/*
 * Declares `cases::batch_mate` and then defines it to return the piece's `value`.
 */
#include "shared.h"

namespace cases {

int batch_mate(Piece piece);
int batch_mate(Piece piece) { return piece.value; }

}  // namespace cases
