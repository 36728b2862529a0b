/*
 * Checks that `cases::doubled` returns a negative result for negative values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shared.h"

TEST(Doubled, KeepsTheSign) {
    const std::vector<int> values = {-1, -7};
    for (int value : values) EXPECT_LT(cases::doubled(cases::Piece{value}), 0);
}
