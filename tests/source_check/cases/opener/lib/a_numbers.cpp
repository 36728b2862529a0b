/*
 * Implements `cases::doubled` through a template that doubles the result of `worth`.
 */
#include "shared.h"

namespace cases {

template <class T>
int doubled_twice(T value) {
    // `worth(value)` depends on T, so it is looked up at instantiation, including by argument
    // type.
    return 2 * worth(value);
}

int doubled(Piece piece) { return doubled_twice(piece); }

}  // namespace cases
