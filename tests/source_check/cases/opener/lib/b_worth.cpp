/*
 * Declares `cases::worth` and then defines it to return the piece's `value`.
 */
#include "shared.h"

namespace cases {

int worth(Piece piece);
int worth(Piece piece) { return piece.value; }

}  // namespace cases
