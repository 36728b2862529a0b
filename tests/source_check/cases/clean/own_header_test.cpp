/*
 * Checks that doubling a piece of value 1 gives 2.
 */
#include "shared.h"

#include <gtest/gtest.h>

TEST(Doubled, One) { EXPECT_EQ(cases::doubled(cases::Piece{1}), 2); }
