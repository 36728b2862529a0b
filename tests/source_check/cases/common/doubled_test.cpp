/*
 * Checks that doubling a piece of value 3 gives 6.
 */
#include <gtest/gtest.h>

#include "shared.h"

TEST(Doubled, TwiceTheValue) { EXPECT_EQ(cases::doubled(cases::Piece{3}), 6); }
