/*
 * Declares the `Piece` value holder and `doubled` for the `cases` library.
 */
#pragma once

namespace cases {

struct Piece {
    int value = 0;
};

int doubled(Piece piece);

}  // namespace cases
